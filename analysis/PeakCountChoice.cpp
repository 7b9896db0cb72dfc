#include "PeakCountChoice.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "CurveNoise.h"
#include "FitRequest.h"

namespace tsc::analysis {

namespace {

// A run of positive residuals this many noise deviations strong (its sum over
// σ·√length) is structure a peak could explain.
constexpr double kRunSignificance = 4;

int FreeParameters(const StartSearch& search, int peaks) {
    return FreeParameterCount(search.context().solve, *search.context().background, peaks);
}

}  // namespace

double InformationCriterion(double cost, std::size_t points, int parameters, double noise) {
    const double n = static_cast<double>(points);
    const double meanSquare = std::max({2 * cost / n, noise * noise, 1e-10});
    return n * std::log(meanSquare) + parameters * std::log(n);
}

double CriterionOf(const StartSearch& search, const Attempt& attempt) {
    return InformationCriterion(attempt.cost, search.context().data->T.size(),
                                FreeParameters(search, attempt.peakCount()),
                                search.context().noise);
}

bool StructureLeft(const StartSearch& search, const Attempt& attempt) {
    const FitData& data = *search.context().data;
    const std::vector<double> f =
        ModelCurve(data, *search.context().background, attempt.parameters);
    std::vector<double> r(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        r[i] = (data.y[i] - f[i]) * (data.w.empty() ? 1.0 : data.w[i]);
    const double noise = std::max(search.context().noise, 1e-5);
    const std::vector<ResidualRun> runs = PositiveRuns(r, noise);
    return !runs.empty() && runs.front().z > kRunSignificance;
}

Attempt ChoosePeakCount(StartSearch& search, int mostPeaks, std::map<int, Attempt>* tried,
                        int searchedCounts) {
    const std::size_t n = search.context().data->T.size();
    // No peak at all: the background alone.
    const BackgroundModel& background = *search.context().background;
    Attempt best = search.Polish(background.parameterCount() > 0
                                     ? StartingParameters(*search.context().data, background, {}, 1)
                                     : CurveParameters{});
    double bestCriterion = CriterionOf(search, best);
    // Each count nests in the fit of one fewer, sound or not: one broad peak
    // over three is unsound, yet the right place to add the second from. An
    // unsound fit is no answer, but the search goes on while such fits still
    // improve, for a few counts past the last sound one; a sound fit that
    // does not pay for itself ends it.
    Attempt chain = best;
    double chainCriterion = bestCriterion;
    std::optional<Attempt> bestUnsound;
    double bestUnsoundCriterion = 0;
    while (chain.peakCount() < mostPeaks && StructureLeft(search, chain)) {
        const int K = chain.peakCount() + 1;
        if (static_cast<int>(n) < FreeParameters(search, K) + 1 ||
            K > best.peakCount() + kMostUnsoundCounts)
            break;
        chain = search.FitCount(K, &chain);
        // Nested in an answer that was itself a compromise, the chain can miss
        // a sound fit that the curve's own starts find.
        if (!chain.sound && K <= best.peakCount() + searchedCounts) {
            Attempt alone = search.FitCount(K);
            if (alone.sound)
                chain = std::move(alone);
        }
        if (tried)
            (*tried)[K] = chain;
        const double criterion = CriterionOf(search, chain);
        if (chain.sound) {
            if (criterion >= bestCriterion)
                break;
            best = chain;
            bestCriterion = chainCriterion = criterion;
            continue;
        }
        if (!bestUnsound || criterion < bestUnsoundCriterion) {
            bestUnsound = chain;
            bestUnsoundCriterion = criterion;
        }
        std::vector<FitWarning> dropped;
        Attempt sound = search.DropUnsound(chain, dropped);
        const double soundCriterion = CriterionOf(search, sound);
        if (sound.peakCount() > best.peakCount() && soundCriterion < bestCriterion) {
            best = std::move(sound);
            bestCriterion = soundCriterion;
        }
        if (criterion >= chainCriterion)
            break;
        chainCriterion = criterion;
    }
    // A sound fit that misses much of the curve (a residual sum of squares
    // more than ten times a converged unsound one's) helps no one: then the
    // better fit is the answer, its doubtful peaks marked.
    if (bestUnsound &&
        (best.peakCount() == 0 ||
         (bestUnsound->converged &&
          bestUnsoundCriterion < bestCriterion - static_cast<double>(n) * std::log(10.0))))
        return *bestUnsound;
    return best;
}

}  // namespace tsc::analysis
