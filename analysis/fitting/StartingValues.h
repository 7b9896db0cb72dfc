#pragma once

#include <vector>

#include "analysis/fitting/CurveFitProblem.h"

// Starting values for a fit from where the peaks are and how wide: each peak's
// V from the condition at its maximum, and the heights (N) and the background
// from one linear least-squares solve over the whole curve.
namespace tsc::analysis {

struct PeakGuess {
    double Tm = 0;    // K
    double E_eV = 0;  // eV
};

// `b` is the starting order of every peak (1 for the first order), `width`
// its σ_E (0: one E).
CurveParameters StartingParameters(const FitData& data, const BackgroundModel& background,
                                   const std::vector<PeakGuess>& guesses, double b,
                                   double width = 0);

}  // namespace tsc::analysis
