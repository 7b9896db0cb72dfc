#include "presentation/axes/ChartAxisRange.h"

#include <limits>

namespace tsc {

namespace {

// Largest magnitude that the current axis shows without an exponent; from here
// on the listing's form writes E notation too.
constexpr double kLargestPlain = 1e15;
// Below this, a range of distinct values can be narrower than the plot library
// scales (about 1e-280).
constexpr double kSmallestPlain = 1e-200;

// A range centred on a value near the largest double would reach past it; it
// stops there instead (the value is then off the middle, not off the axis).
double Finite(double end) {
    return std::clamp(end, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

}  // namespace

AxisRange AutomaticAxisRange(const Extent& values, CurrentScale scale) {
    if (scale == CurrentScale::Logarithmic) {
        const double lower = values.IsEmpty() ? 1.0 : values.Min();
        const double upper = values.IsEmpty() ? 1.0 : values.Max();
        if (lower < upper)
            return {lower, upper};
        return {lower / 10, Finite(lower * 10)};
    }
    const double lower = values.IsEmpty() ? 0.0 : values.Min();
    const double upper = values.IsEmpty() ? 0.0 : values.Max();
    if (lower < upper)
        return {lower, upper};
    const double halfWidth = lower == 0 ? 1.0 : std::fabs(lower) * 0.1;
    return {Finite(lower - halfWidth), Finite(lower + halfWidth)};
}

double ShownValue(double value, int exponent) {
    if (exponent == 0)
        return value;
    // The x87 format spans 10^±4931: 10^exponent and the quotient neither
    // overflow nor lose digits before the one rounding to double.
    return static_cast<double>(static_cast<long double>(value) / std::pow(10.0L, exponent));
}

ShownCurrentAxis ShowCurrents(const AxisRange& currents, CurrentScale scale) {
    const bool logarithmic = scale == CurrentScale::Logarithmic;
    const double largest = std::max(std::fabs(currents.lower), std::fabs(currents.upper));
    const bool tooManyDecades =
        logarithmic && static_cast<long double>(currents.lower) <
                           static_cast<long double>(currents.upper) * std::pow(10.0L, -kMaxDecades);
    // A logarithmic range that must be cut is shown from its top's decade, so
    // that its cut bottom, kMaxDecades lower, is still a normal double.
    const bool plain = largest >= kSmallestPlain && largest < kLargestPlain && !tooManyDecades;
    ShownCurrentAxis shown;
    if (!plain)
        shown.exponent = static_cast<int>(std::floor(std::log10(largest)));
    shown.range = {ShownValue(currents.lower, shown.exponent),
                   ShownValue(currents.upper, shown.exponent)};
    // The plot also refuses a range whose ends' quotient overflows. On a linear
    // axis, moving the end nearest zero to 1e-300 of the other is invisible.
    const double fraction = std::pow(10.0, -kMaxDecades);
    AxisRange& r = shown.range;
    if (tooManyDecades || (r.lower > 0 && r.lower < r.upper * fraction)) {
        r.lower = r.upper * fraction;
        shown.smallestLeftOut = tooManyDecades;
    } else if (r.upper < 0 && r.upper > r.lower * fraction) {
        r.upper = r.lower * fraction;
    }
    return shown;
}

}  // namespace tsc
