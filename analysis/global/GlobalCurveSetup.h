#pragma once

#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/global/CurvesAlone.h"
#include "analysis/global/GlobalFitProblem.h"
#include "analysis/models/BackgroundModel.h"

// Each curve of a fit over several, set up as the shared problem sees it: in
// its own scale (currents divided by its maximum), with its own background.
namespace tsc::analysis {

struct GlobalCurveSet {
    std::vector<FitData> data;
    std::vector<BackgroundModel> backgrounds;
    std::vector<double> scales;            // each curve's maximum current
    std::vector<GlobalCurveData> problem;  // points into the three above
};

GlobalCurveSet SetUpCurves(const std::vector<MeasuredCurve>& curves,
                           const std::vector<double>& rates_K_per_min, const CurvesAlone& alone);

}  // namespace tsc::analysis
