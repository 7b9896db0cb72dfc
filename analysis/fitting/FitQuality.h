#pragma once

#include <vector>

#include "analysis/fitting/FitTypes.h"

// Whether a finished fit can be shown as an ordinary result: its figures say
// how well the model follows the curve, and every figure must be a number.
namespace tsc::analysis {

// Below this R², or above this FOM, the peaks found do not describe the curve:
// a sound fit of a measured TSC curve reaches R² above 0.99 and a FOM of a few
// per cent; one whose ranges, heating rate or temperature unit rule out the
// true peaks stops near R² 0.3–0.5 and FOM 70 %.
inline constexpr double kLowestDescribingRSquared = 0.9;
inline constexpr double kHighestDescribingFomPercent = 50;

// The warnings a result's figures call for, appended to `warnings`:
// ModelDoesNotDescribe when R² or the FOM is beyond the limits above (or cannot
// be worked out), and Overflow for each peak whose N or Im, or whose N's
// error, is beyond a double's range.
void AddQualityWarnings(const FitResult& result, std::vector<FitWarning>& warnings);

}  // namespace tsc::analysis
