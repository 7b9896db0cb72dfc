#include "analysis/global/PeakMatching.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "analysis/models/PeakModels.h"

namespace tsc::analysis {

double PredictedMaximum(double E_eV, double V_per_s, double heatingRate_K_per_s) {
    // The V that the condition at the maximum needs falls as Tm rises, so the
    // Tm that needs V is found by bisection, on a logarithmic scale of T.
    const double log10V = std::log10(V_per_s);
    double low = 1, high = 1e5;
    for (int i = 0; i < 200 && high - low > 1e-9 * high; ++i) {
        const double middle = std::sqrt(low * high);
        (Log10VForMaximum(E_eV, middle, heatingRate_K_per_s) > log10V ? low : high) = middle;
    }
    return std::sqrt(low * high);
}

std::vector<int> MatchMaxima(const std::vector<double>& predictedTm_K,
                             const std::vector<double>& fittedTm_K) {
    std::vector<std::tuple<double, int, int>> pairs;
    for (int p = 0; p < static_cast<int>(predictedTm_K.size()); ++p)
        for (int f = 0; f < static_cast<int>(fittedTm_K.size()); ++f)
            pairs.emplace_back(std::fabs(predictedTm_K[p] - fittedTm_K[f]), p, f);
    std::sort(pairs.begin(), pairs.end());
    std::vector<int> match(predictedTm_K.size(), -1);
    std::vector<bool> used(fittedTm_K.size(), false);
    for (const auto& [distance, p, f] : pairs)
        if (match[p] < 0 && !used[f]) {
            match[p] = f;
            used[f] = true;
        }
    return match;
}

}  // namespace tsc::analysis
