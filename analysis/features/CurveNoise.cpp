/*
 * Scatter estimates and residual runs: EstimateNoise takes a robust spread of second differences,
 * NoiseFloor bounds it from below through the median weight, and PositiveRuns smooths residuals
 * with AveragedOverThree before grouping and ranking their positive stretches.
 */
#include "analysis/features/CurveNoise.h"

#include <algorithm>
#include <cmath>

namespace tsc::analysis {

double EstimateNoise(std::span<const double> y, std::span<const double> w) {
    // Fewer than three points have no second difference, so the estimate is 0 and NoiseWithFloor
    // falls back on the floor.
    if (y.size() < 3)
        return 0;
    std::vector<double> d;
    d.reserve(y.size() - 2);
    for (std::size_t i = 1; i + 1 < y.size(); ++i) {
        const double second = y[i - 1] - 2 * y[i] + y[i + 1];
        // A non-empty w is indexed at the middle point of each difference, so it must be as long
        // as y.
        d.push_back(std::fabs(second) * (w.empty() ? 1.0 : w[i]));
    }
    const auto middle = d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2);
    std::nth_element(d.begin(), middle, d.end());
    // Independent noise of deviation σ gives second differences of deviation σ√6 (variances 1 + 4
    // + 1), whose median absolute value is 0.6745 of that; for an even count the upper of the two
    // middle values is taken.
    return *middle / (0.6745 * std::sqrt(6.0));
}

double NoiseFloor(std::span<const double> w) {
    if (w.empty())
        return kRelativeNoiseFloor;
    // A copy, because nth_element reorders what it works on.
    std::vector<double> sorted(w.begin(), w.end());
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return kRelativeNoiseFloor * *middle;
}

double NoiseWithFloor(std::span<const double> y, std::span<const double> w) {
    return std::max(EstimateNoise(y, w), NoiseFloor(w));
}

std::vector<double> AveragedOverThree(std::span<const double> r) {
    const std::size_t n = r.size();
    std::vector<double> smooth(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i > 0 ? i - 1 : 0, hi = std::min(n - 1, i + 1);
        double sum = 0;
        for (std::size_t j = lo; j <= hi; ++j)
            sum += r[j];
        smooth[i] = sum / static_cast<double>(hi - lo + 1);
    }
    return smooth;
}

std::vector<ResidualRun> PositiveRuns(std::span<const double> r, double noise) {
    const std::size_t n = r.size();
    const std::vector<double> smooth = AveragedOverThree(r);
    std::vector<ResidualRun> runs;
    // Keeps the division finite when the noise is 0.
    const double sigma = std::max(noise, 1e-300);
    for (std::size_t i = 0; i < n;) {
        if (smooth[i] <= 0) {
            ++i;
            continue;
        }
        ResidualRun run;
        double sum = 0, largest = -1;
        std::size_t j = i;
        for (; j < n && smooth[j] > 0; ++j) {
            sum += r[j];
            if (r[j] > largest) {
                largest = r[j];
                run.peakIndex = j;
            }
        }
        run.length = j - i;
        // Four residuals of 1 with σ = 1 give z = 4/(1·√4) = 2.
        run.z = sum / (sigma * std::sqrt(static_cast<double>(run.length)));
        runs.push_back(run);
        i = j;
    }
    std::sort(runs.begin(), runs.end(),
              [](const ResidualRun& a, const ResidualRun& b) { return a.z > b.z; });
    return runs;
}

}  // namespace tsc::analysis
