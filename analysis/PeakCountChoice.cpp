#include "PeakCountChoice.h"

#include <algorithm>
#include <cmath>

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

Attempt ChoosePeakCount(StartSearch& search, int mostPeaks) {
    const std::size_t n = search.context().data->T.size();
    // No peak at all: the background alone.
    const BackgroundModel& background = *search.context().background;
    Attempt best = search.Polish(background.parameterCount() > 0
                                     ? StartingParameters(*search.context().data, background, {}, 1)
                                     : CurveParameters{});
    double bestCriterion = CriterionOf(search, best);
    // Each count nests in the fit of one fewer, sound or not: one broad peak
    // over three is unsound, yet the right place to add the second from. An
    // unsound fit is no answer; two in a row, or a sound one that does not pay
    // for itself, end the search.
    Attempt chain = best;
    int unsoundInARow = 0;
    while (chain.peakCount() < mostPeaks && unsoundInARow < 2 && StructureLeft(search, chain)) {
        const int K = chain.peakCount() + 1;
        if (static_cast<int>(n) < FreeParameters(search, K) + 1)
            break;
        chain = search.FitCount(K, &chain);
        std::vector<FitWarning> dropped;
        Attempt sound = chain.sound ? chain : search.DropUnsound(chain, dropped);
        if (sound.peakCount() == 0 || sound.peakCount() <= best.peakCount()) {
            ++unsoundInARow;
            continue;
        }
        unsoundInARow = chain.sound ? 0 : unsoundInARow + 1;
        const double criterion = CriterionOf(search, sound);
        if (criterion >= bestCriterion) {
            if (chain.sound)
                break;
            continue;
        }
        best = std::move(sound);
        bestCriterion = criterion;
    }
    return best;
}

}  // namespace tsc::analysis
