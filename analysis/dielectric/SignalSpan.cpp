/*
 * The charge-holding span of a smoothed depolarization curve is found from the first and last
 * points above the noise threshold. It is then widened by half each end's distance from the
 * highest maximum and mapped back onto the temperature grid.
 */
#include "analysis/dielectric/SignalSpan.h"

#include <algorithm>

namespace tsc::analysis {

SignalSpan FindSignalSpan(const SmoothedCurve& smoothed) {
    const std::vector<double>& y = smoothed.y;
    const std::vector<double>& T = smoothed.T;
    const std::size_t n = y.size();
    const double threshold = kSignalNoiseMultiple * smoothed.smoothedNoise;
    std::size_t first = 0;
    // A NaN current counts as below the threshold.
    while (first < n && !(y[first] > threshold))
        ++first;
    if (first == n)
        return {0, n - 1};
    std::size_t last = n - 1;
    // This loop stops at or above first, whose current is known to exceed the threshold.
    while (!(y[last] > threshold))
        --last;
    const double Tm = T[static_cast<std::size_t>(std::max_element(y.begin(), y.end()) - y.begin())];
    const double low = T[first] - 0.5 * (Tm - T[first]);
    const double high = T[last] + 0.5 * (T[last] - Tm);
    // Binary search needs T ascending. A widened end beyond the data clamps to index 0 or n − 1.
    return {static_cast<std::size_t>(std::lower_bound(T.begin(), T.end(), low) - T.begin()),
            static_cast<std::size_t>(std::upper_bound(T.begin(), T.end(), high) - T.begin()) - 1};
}

}  // namespace tsc::analysis
