#pragma once

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

// From what the user asks to what the solver works on.
namespace tsc::analysis {

// The curve in the fit's scale: currents divided by `scale` (the curve's
// maximum), with Poisson weights 1/√max(I, 1) taken relative to the top
// point's (a common factor does not move the fit), and the context of its
// peaks: T0, β and S from `settings`.
FitData ScaledData(const MeasuredCurve& curve, const FitSettings& settings, double scale);

// The solver's settings of a fit: order, held parameters, ranges.
SolveSettings SolveSettingsFor(const FitSettings& settings);

}  // namespace tsc::analysis
