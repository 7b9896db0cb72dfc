#pragma once

#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/fitting/FitSearch.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

// The last step of a fit: the chosen parameters as the user reads them, with
// their errors, flags, warnings, the curves and the figures of merit.
namespace tsc::analysis {

struct AssemblyInput {
    const MeasuredCurve* curve = nullptr;
    FitSettings settings;           // as asked, with the chosen background and count filled in
    const FitData* data = nullptr;  // the whole curve in the fit's scale
    const BackgroundModel* background = nullptr;
    SolveSettings solve;
    double scale = 1;                  // the fit's unit: the curve's maximum
    double heightNoise = 0;            // the curve's scatter, in the fit's scale
    std::vector<FitWarning> warnings;  // what earlier steps found (peaks dropped …)
};

// Figures are computed in the fit's scale, so that any finite curve gets
// finite ones; reduced χ² is in units of the curve's maximum squared.
FitResult AssembleResult(const AssemblyInput& input, Attempt& best, const StartSearch& search);

// What the reader must know of the peaks of a result: each flag as a warning
// (unknown errors once), and a result whose every peak ended at a bound of
// its range is nonsense: no longer converged. A result not converged says so.
void AddPeakWarnings(const std::vector<PeakResult>& peaks, std::vector<FitWarning>& warnings,
                     bool& converged);

}  // namespace tsc::analysis
