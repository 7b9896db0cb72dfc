#pragma once

#include <cstddef>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitProblem.h"

// Where the shared fit may start, from the curves' own fits.
namespace tsc::analysis {

// Each trap of the reference curve's fit, found on every other curve that
// resolved as many peaks where the first-order condition moves its maximum,
// from the match whose E is best determined (relative to E); and each such
// curve's own fit as it stands. A curve that resolved fewer peaks has merged
// some traps: its values belong to none of them.
std::vector<std::vector<PeakParameters>> SharedStarts(const std::vector<FitResult>& alone,
                                                      std::size_t reference,
                                                      const std::vector<double>& rates_K_per_min);

// Each curve's heights and background for the shared shapes in `p.peaks`: one
// linear solve per curve, each peak then given the N that makes it as high at
// its maximum as the solve's.
void CurveStarts(const std::vector<GlobalCurveData>& curves, double startingOrder,
                 GlobalParameters& p);

}  // namespace tsc::analysis
