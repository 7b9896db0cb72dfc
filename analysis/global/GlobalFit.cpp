#include "analysis/global/GlobalFit.h"

#include <chrono>

#include "analysis/global/CurvesAlone.h"
#include "analysis/global/GlobalCurveSetup.h"
#include "analysis/global/GlobalFitAssembly.h"
#include "analysis/global/SharedPeakJudgement.h"
#include "analysis/global/SharedSolve.h"
#include "analysis/global/SharedStarts.h"

namespace tsc::analysis {

namespace {

// The heating rate of each curve; throws GlobalFitError for a request that
// cannot be fitted together.
std::vector<double> CheckedRates(const std::vector<MeasuredCurve>& curves,
                                 const std::vector<double>& heatingRates_K_per_min,
                                 const FitSettings& settings) {
    const std::size_t C = curves.size();
    if (C < 2) {
        GlobalFitError error(GlobalFitError::Kind::TooFewCurves);
        error.count = C;
        throw error;
    }
    if (heatingRates_K_per_min.size() != 1 && heatingRates_K_per_min.size() != C) {
        GlobalFitError error(GlobalFitError::Kind::RatesDoNotMatchCurves);
        error.count = heatingRates_K_per_min.size();
        error.curves = C;
        throw error;
    }
    if (!settings.starts.empty())
        throw GlobalFitError(GlobalFitError::Kind::StartsNotAccepted);
    return heatingRates_K_per_min.size() == C ? heatingRates_K_per_min
                                              : std::vector<double>(C, heatingRates_K_per_min[0]);
}

void WarnIfFewerPeaksThanAsked(const FitSettings& settings, const GlobalParameters& p,
                               std::vector<FitWarning>& warnings) {
    if (!settings.peakCount || static_cast<int>(p.peaks.size()) >= *settings.peakCount)
        return;
    FitWarning fewer;
    fewer.kind = FitWarning::Kind::FewerPeaksThanAsked;
    fewer.asked = *settings.peakCount;
    fewer.found = static_cast<int>(p.peaks.size());
    warnings.push_back(fewer);
}

}  // namespace

GlobalFitResult FitCurvesTogether(const std::vector<MeasuredCurve>& curves,
                                  const std::vector<double>& heatingRates_K_per_min,
                                  const FitSettings& settings, const std::atomic<bool>* cancel,
                                  const ProgressReport& progress) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<double> rates = CheckedRates(curves, heatingRates_K_per_min, settings);

    // 1. Each curve alone; the first one chooses the background for all.
    const CurvesAlone alone = FitEachCurveAlone(curves, rates, settings, cancel, progress);
    GlobalFitResult result;
    result.singleFitPeakCounts = alone.chosenCounts;
    result.rateInconsistencies = FindRateInconsistencies(alone.fits, rates);

    // 2. Each curve in its own scale.
    const GlobalCurveSet set = SetUpCurves(curves, rates, alone);

    // 3. All curves at once from each start; then the peaks that mean
    //    nothing on every curve go.
    SharedSolution solution = SolveFromEachStart(
        set.problem, alone.common, SharedStarts(alone.fits, alone.reference, rates), cancel);
    DropPeaksThatMeanNothing(set.problem, solution, result.warnings, cancel);
    WarnIfFewerPeaksThanAsked(settings, solution.parameters, result.warnings);
    SortByFirstMaximum(set.data[0].context, solution.parameters);
    const GlobalErrors errors =
        EstimateGlobalErrors(set.problem, solution.solve, solution.parameters);
    const std::vector<PeakJudgement> judged =
        JudgeSharedPeaks(set.problem, solution.solve, solution.parameters, errors);

    // 4. The result: shared values, each curve's own, the overall figures; and
    //    the classical method on the curves' own fits beside it.
    AssembleGlobalResult(curves, rates, alone.common, set, solution, errors, judged, result);
    OwnFitsCrossCheck(alone.fits, result);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace tsc::analysis
