#pragma once

#include <optional>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

// The maxima of a measured curve that the heating-rate method reads without a
// fit, for tscsim-cli and the window alike.
namespace tsc::analysis {

// The temperatures of the `count` highest maxima of the smoothed curve
// (SmoothedCurve.h: FindMaxima), all of them when count is unset, by rising T.
// A count below 1 keeps none. Throws MethodError TooFewPoints for a curve of
// fewer than five points. A curve with maxima at 350 K (low) and 420 K (high):
//   count 1 -> {420}   count unset -> {350, 420}
std::vector<double> HighestMaximaTm(const MeasuredCurve& curve, std::optional<int> count);

}  // namespace tsc::analysis
