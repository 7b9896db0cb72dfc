/*
 * Bundles the analysis library's reader, single-curve fit and joint fit into a FitFunctions, in
 * the order of its read, fit and fitTogether members.
 */
#include "app/fit/FitFunctions.h"

#include "analysis/fitting/Fit.h"
#include "analysis/global/GlobalFit.h"

namespace tsc::app {

FitFunctions AnalysisFitFunctions() {
    return {
        [](const std::string& path, const analysis::CurveReadOptions& options) {
            return analysis::ReadMeasuredCurve(path, options);
        },
        [](const analysis::MeasuredCurve& curve, const analysis::FitSettings& settings,
           const std::atomic<bool>* cancel) { return analysis::FitCurve(curve, settings, cancel); },
        [](const std::vector<analysis::MeasuredCurve>& curves,
           const std::vector<double>& heatingRates, const analysis::FitSettings& settings,
           const std::atomic<bool>* cancel) {
            return analysis::FitCurvesTogether(curves, heatingRates, settings, cancel);
        }};
}

}  // namespace tsc::app
