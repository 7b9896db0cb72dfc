#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc::app {

// What the page calls to read a file and to fit one curve or several
// together: the analysis library's own functions (the tests put others in
// through FitPageProbe).
struct FitFunctions {
    using Reader = std::function<analysis::MeasuredCurve(const std::string&,
                                                         const analysis::CurveReadOptions&)>;
    using Fitter = std::function<analysis::FitResult(
        const analysis::MeasuredCurve&, const analysis::FitSettings&, const std::atomic<bool>*)>;
    using GlobalFitter = std::function<analysis::GlobalFitResult(
        const std::vector<analysis::MeasuredCurve>&, const std::vector<double>& heatingRates,
        const analysis::FitSettings&, const std::atomic<bool>*)>;
    Reader read;
    Fitter fit;
    GlobalFitter fitTogether;
};
FitFunctions AnalysisFitFunctions();

}  // namespace tsc::app
