/*
 * Smooths the curve and finds its maxima. When a count is given, it keeps only the tallest that
 * many, then returns their temperatures sorted by rising T.
 */
#include "analysis/methods/CurveMaxima.h"

#include <algorithm>

#include "analysis/methods/SmoothedCurve.h"

namespace tsc::analysis {

std::vector<double> HighestMaximaTm(const MeasuredCurve& curve, std::optional<int> count) {
    std::vector<CurveMaximum> maxima = FindMaxima(SmoothCurve(curve));
    if (count) {
        // A negative count is clamped to 0, which keeps no maxima.
        const auto kept = static_cast<std::size_t>(std::max(*count, 0));
        if (maxima.size() > kept) {
            // Ordering by height is needed only for trimming; the sort at the end restores
            // temperature order.
            std::sort(maxima.begin(), maxima.end(),
                      [](const CurveMaximum& a, const CurveMaximum& b) { return a.Im > b.Im; });
            maxima.resize(kept);
        }
    }
    std::vector<double> Tm;
    for (const CurveMaximum& maximum : maxima)
        Tm.push_back(maximum.Tm_K);
    std::sort(Tm.begin(), Tm.end());
    return Tm;
}

}  // namespace tsc::analysis
