/*
 * Splits a fit's residuals into runs of one sign and scores each run against the scatter of the
 * measured curve around it, keeping the run with the highest z.
 */
#include "analysis/fitting/ResidualStructure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/features/CurveNoise.h"

namespace tsc::analysis {

namespace {

// The scatter is judged on at least this many points around a run.
constexpr std::size_t kNoiseWindow = 15;

}  // namespace

ResidualStructure StrongestResidualRun(std::span<const double> T, std::span<const double> y,
                                       std::span<const double> w, std::span<const double> r) {
    const std::size_t n = r.size();
    ResidualStructure strongest;
    if (n < 3)
        return strongest;
    const std::vector<double> smooth = AveragedOverThree(r);
    for (std::size_t i = 0; i < n;) {
        const bool positive = smooth[i] > 0;
        std::size_t end = i;
        double sum = 0;
        // A run ends where the smoothed residual changes sign, with a zero counting as negative.
        // Its sum is taken over the raw residuals.
        while (end < n && (smooth[end] > 0) == positive)
            sum += r[end++];
        const std::size_t length = end - i;
        // The points around the run, as many again on either side.
        const std::size_t reach = std::max(length, kNoiseWindow);
        // For a run of 4 points starting at index 10, the reach is 15 points each way, so lo = 0
        // and hi = min(n, 29). A window with zero noise leaves the run unscored.
        const std::size_t lo = i > reach ? i - reach : 0, hi = std::min(n, end + reach);
        const double noise =
            NoiseWithFloor(y.subspan(lo, hi - lo), w.empty() ? w : w.subspan(lo, hi - lo));
        if (noise > 0) {
            const double z = std::fabs(sum) / (noise * std::sqrt(static_cast<double>(length)));
            if (z > strongest.z)
                strongest = {z, T[i], T[end - 1]};
        }
        i = end;
    }
    return strongest;
}

}  // namespace tsc::analysis
