#include "analysis/fitting/PeakCountChoice.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/features/CurveNoise.h"
#include "analysis/fitting/FitRequest.h"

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

bool FarAboveNoise(const StartSearch& search, const Attempt& attempt) {
    const double n = static_cast<double>(search.context().data->T.size());
    return std::sqrt(2 * attempt.cost / n) > kFarAboveNoise * search.context().noise;
}

bool UnsoundOutweighs(const Attempt& unsound, double unsoundCriterion, double soundCriterion,
                      std::size_t points) {
    return unsound.converged &&
           unsoundCriterion <
               soundCriterion - static_cast<double>(points) * std::log(kMissedResidualFactor);
}

Attempt ChoosePeakCount(StartSearch& search, int mostPeaks, const CountSearch& how) {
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
        // A chain of unsound fits is not done before it has as many peaks as
        // the curve shows maxima and shoulders, while its residuals stay far
        // above the noise: one broad peak over several real ones leaves no
        // sound count until most of them are in.
        const bool shownPeaksLeft =
            how.untilShownPeaks &&
            K <= static_cast<int>(search.context().candidates.candidates.size()) &&
            FarAboveNoise(search, chain);
        if (static_cast<int>(n) < FreeParameters(search, K) + 1 ||
            (K > best.peakCount() + kMostUnsoundCounts && !shownPeaksLeft))
            break;
        chain = search.FitCount(K, &chain);
        // Nested in an answer that was itself a compromise, the chain can miss
        // a sound fit that the curve's own starts find.
        if (!chain.sound && K <= best.peakCount() + how.searchedCounts) {
            Attempt alone = search.FitCount(K);
            if (alone.sound)
                chain = std::move(alone);
        }
        if (how.tried)
            (*how.tried)[K] = chain;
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
    if (bestUnsound && (best.peakCount() == 0 ||
                        UnsoundOutweighs(*bestUnsound, bestUnsoundCriterion, bestCriterion, n)))
        return *bestUnsound;
    return best;
}

}  // namespace tsc::analysis
