/*
 * Builds the per-curve inputs of the shared problem: each curve's data divided by its largest
 * current, a background of the common kind over its temperature span, and an entry that reaches
 * these through pointers.
 */
#include "analysis/global/GlobalCurveSetup.h"

#include <algorithm>

#include "analysis/fitting/FitSetup.h"

namespace tsc::analysis {

GlobalCurveSet SetUpCurves(const std::vector<MeasuredCurve>& curves,
                           const std::vector<double>& rates, const CurvesAlone& alone) {
    const BackgroundKind kind = alone.common.background.value_or(BackgroundKind::None);
    GlobalCurveSet set;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        set.scales.push_back(*std::max_element(curves[c].I.begin(), curves[c].I.end()));
        set.data.push_back(
            ScaledData(curves[c], AtRate(alone.common, rates[c]), set.scales.back()));
        set.backgrounds.emplace_back(kind, curves[c].T.front(), curves[c].T.back());
    }
    // Only once the vectors are filled do their elements stay where they are.
    for (std::size_t c = 0; c < curves.size(); ++c)
        set.problem.push_back(
            {&set.data[c], &set.backgrounds[c], alone.fits[c].noise / set.scales[c]});
    return set;
}

}  // namespace tsc::analysis
