/*
 * Picks an automatic axis range from an Extent's bounds.
 */
#include "ChartAxisRange.h"

namespace tsc {

AxisRange AutomaticAxisRange(const Extent& values) {
    const double lower = values.IsEmpty() ? 0.0 : values.Min();
    const double upper = values.IsEmpty() ? 0.0 : values.Max();
    if (lower < upper)
        return {lower, upper};
    // Zero gets ±1 because 10 % of 0 spans nothing; fabs keeps the half-width positive for
    // negative values.
    const double halfWidth = lower == 0 ? 1.0 : std::fabs(lower) * 0.1;
    return {lower - halfWidth, lower + halfWidth};
}

}  // namespace tsc
