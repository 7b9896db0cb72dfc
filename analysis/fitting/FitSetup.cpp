/*
 * Turns a measured curve and the user's settings into what the solver works on: data divided by
 * `scale` with optional Poisson weights and its peak context, and the order, held parameters and
 * ranges.
 */
#include "analysis/fitting/FitSetup.h"

#include <algorithm>
#include <cmath>

namespace tsc::analysis {

FitData ScaledData(const MeasuredCurve& curve, const FitSettings& settings, double scale) {
    FitData data;
    data.T = curve.T;
    data.y.reserve(curve.size());
    for (double I : curve.I)
        data.y.push_back(I / scale);
    if (settings.weights == Weighting::Poisson) {
        // A weight is √(top / max(I, 1)), e.g. scale 1000 and I = 10 give √100 = 10; points at or
        // below 1 share the largest weight.
        const double top = std::max(scale, 1.0);
        for (double I : curve.I)
            data.w.push_back(std::sqrt(top / std::max(I, 1.0)));
    }
    // Needs at least one point.
    data.context.T0 = curve.T.front();
    // Per minute to per second: 2 K/min becomes about 0.0333 K/s.
    data.context.heatingRate_K_per_s = settings.heatingRate_K_per_min / 60;
    // mm² to m².
    data.context.area_m2 = settings.area_mm2 * 1e-6;
    data.context.logScale = -std::log(scale);
    return data;
}

SolveSettings SolveSettingsFor(const FitSettings& settings) {
    SolveSettings solve;
    solve.fitOrder = settings.order == PeakOrder::General;
    solve.fitWidth = settings.distribution == PeakDistribution::Gaussian;
    solve.fixE = settings.fixE;
    solve.fixV = settings.fixV;
    solve.fixB = settings.fixB;
    solve.energy_eV = settings.energy_eV;
    solve.frequency_per_s = settings.frequency_per_s;
    solve.usualFrequency_per_s = settings.usualFrequency_per_s;
    return solve;
}

}  // namespace tsc::analysis
