#pragma once

#include <cstddef>
#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitProblem.h"

// Whether each shared peak is sound, judged on every curve as a single fit
// judges its own peaks (PeakSoundness.h), with the shared E's error speaking
// for all curves at once.
namespace tsc::analysis {

// A peak's flags over all curves, and whether it means nothing on every one.
struct PeakJudgement {
    std::vector<PeakFlag> flags;  // on any curve
    // Beside each flag, the curves (0-based) that showed it; none for what
    // the shared values show (E not determined).
    std::vector<std::vector<int>> curvesOf;
    bool meansNothing = true;  // on every curve
    PeakFlag worst = PeakFlag::NegligibleHeight;
    int severity = 0;
};

std::vector<PeakJudgement> JudgeSharedPeaks(const std::vector<GlobalCurveData>& curves,
                                            const SolveSettings& solve, GlobalParameters& p,
                                            const GlobalErrors& errors);

// The curves on which `judgement` found `flag` (none when it did not, or found
// it in the shared values).
std::vector<int> CurvesWith(const PeakJudgement& judgement, PeakFlag flag);

// The peak to drop first: of those that mean nothing on every curve, the most
// severe (the first of equals); judged.size() when there is none.
std::size_t MostDoubtful(const std::vector<PeakJudgement>& judged);

}  // namespace tsc::analysis
