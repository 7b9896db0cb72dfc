#pragma once

#include <atomic>

#include "FitTypes.h"
#include "MeasuredCurve.h"

namespace tsc::analysis {

// Finds the starting values (unless settings.starts gives them), fits, and
// reports. `cancel`, when given, is looked at between iterations and starts: once
// it is true the fit throws FitCancelled within a moment. A fit that ran but did
// not converge returns with converged = false.
FitResult FitCurve(const MeasuredCurve& curve, const FitSettings& settings,
                   const std::atomic<bool>* cancel = nullptr);

}  // namespace tsc::analysis
