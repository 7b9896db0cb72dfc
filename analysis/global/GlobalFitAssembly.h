#pragma once

#include <vector>

#include "analysis/global/CurvesAlone.h"
#include "analysis/global/GlobalCurveSetup.h"
#include "analysis/global/GlobalFitTypes.h"
#include "analysis/global/SharedPeakJudgement.h"
#include "analysis/global/SharedSolve.h"

// The last steps of a fit over several curves: the shared solution as the
// user reads it, and the heating-rate method beside it as a check.
namespace tsc::analysis {

// Fills `result` (whose warnings and own-fit counts earlier steps wrote) with
// the settings, each curve's own figures and curves, the shared peaks with
// their errors and flags, the overall figures and the peaks' warnings.
void AssembleGlobalResult(const std::vector<MeasuredCurve>& curves,
                          const std::vector<double>& rates_K_per_min, const FitSettings& common,
                          const GlobalCurveSet& set, const SharedSolution& solution,
                          const GlobalErrors& errors, const std::vector<PeakJudgement>& judged,
                          GlobalFitResult& result);

// The heating-rate method on the maxima of the curves' own fits, which share
// nothing with the shared fit, into result.heatingRateMethod; where it does not
// apply, result.crossCheckMissing says why.
void OwnFitsCrossCheck(const std::vector<FitResult>& alone, GlobalFitResult& result);

}  // namespace tsc::analysis
