#pragma once

#include <atomic>

#include "analysis/fitting/FitSearch.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc::analysis {

// Checks the request, finds the starting values (unless settings.starts gives
// them), searches, keeps the sound peaks, and reports. `cancel`, when given, is
// looked at between iterations and starts: once it is true the fit throws
// FitCancelled within a moment. `progress`, when given, hears which step and
// start the fit is at (from the fit's own threads, one call at a time). A fit
// that ran but did not converge, or whose result means nothing, returns with
// converged = false and a warning that says why.
FitResult FitCurve(const MeasuredCurve& curve, const FitSettings& settings,
                   const std::atomic<bool>* cancel = nullptr);
FitResult FitCurve(const MeasuredCurve& curve, const FitSettings& settings,
                   const std::atomic<bool>* cancel, const ProgressReport& progress);

}  // namespace tsc::analysis
