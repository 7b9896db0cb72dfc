#pragma once

#include <cstddef>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"

namespace tsc::analysis {

// One curve of a fit over several curves, as a single fit of that curve would
// be written: the shared E, V and b with their errors and flags, and this
// curve's N, Tm, Im, background, FOM and curves; the settings carry its
// heating rate. The whole fit's convergence and warnings come along, because
// they hold for every curve. R² is this curve's own.
FitResult CurveFitView(const GlobalFitResult& result, std::size_t curve);

}  // namespace tsc::analysis
