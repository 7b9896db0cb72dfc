#pragma once

#include <atomic>
#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitProblem.h"

// The shared fit itself: all curves at once from each start, then the peaks
// that mean nothing on every curve dropped one at a time.
namespace tsc::analysis {

struct SharedSolution {
    SolveSettings solve;  // as every shared solve runs, and as its peaks are judged
    GlobalParameters parameters;
    SolveOutcome outcome;  // of the last solve
    int iterations = 0;    // over every solve
};

// From each start: the curves' own heights and backgrounds settle to the
// shared values first, then everything moves; the lowest cost wins.
SharedSolution SolveFromEachStart(const std::vector<GlobalCurveData>& curves,
                                  const FitSettings& common,
                                  std::vector<std::vector<PeakParameters>> starts,
                                  const std::atomic<bool>* cancel);

// Peaks that mean nothing on every curve go, the most doubtful first and one
// at a time, while one stays; each goes with a PeakDropped warning at its
// maximum on the first curve, and the rest are solved again.
void DropPeaksThatMeanNothing(const std::vector<GlobalCurveData>& curves, SharedSolution& solution,
                              std::vector<FitWarning>& warnings, const std::atomic<bool>* cancel);

// The peaks in the order of their maxima on the first curve.
void SortByFirstMaximum(const PeakContext& first, GlobalParameters& p);

}  // namespace tsc::analysis
