#pragma once

#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

// The checks of a fit's request before anything is fitted: the curve, the
// settings, the starts. The command line and the window call the same checks
// for what they can check early (settings alone: curve may be empty).
namespace tsc::analysis {

// Throws FitError for the first thing that makes the fit impossible.
void CheckFitRequest(const MeasuredCurve& curve, const FitSettings& settings);

// Only the settings that do not depend on a curve (rates, ranges, counts).
void CheckFitSettings(const FitSettings& settings);

// How many parameters K peaks of these settings need, and so how many points.
int FreeParametersPerPeak(const FitSettings& settings);

// Throws FitError (TooFewPoints) unless `points` can carry K peaks and `backgroundParameters`.
void CheckEnoughPoints(std::size_t points, const FitSettings& settings, int peaks,
                       int backgroundParameters);

}  // namespace tsc::analysis
