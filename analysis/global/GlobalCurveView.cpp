/*
 * Turns one curve of a shared fit into a single-fit result. It copies the shared peaks and
 * settings, then overwrites each peak's N, Tm and Im with this curve's values, and recomputes R²
 * from this curve's measured and fitted currents alone.
 */
#include "analysis/global/GlobalCurveView.h"

#include <limits>

namespace tsc::analysis {

namespace {

// R² is 1 minus the residual sum of squares over the total sum of squares about the mean. For
// example, measured {1, 3} and fitted {1, 2} give mean 2, squares 1 and total 2, so R² is 0.5.
double RSquared(const std::vector<double>& measured, const std::vector<double>& fitted) {
    if (measured.empty() || measured.size() != fitted.size())
        return std::numeric_limits<double>::quiet_NaN();
    double mean = 0;
    for (double y : measured)
        mean += y;
    mean /= static_cast<double>(measured.size());
    double squares = 0, total = 0;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        squares += (measured[i] - fitted[i]) * (measured[i] - fitted[i]);
        total += (measured[i] - mean) * (measured[i] - mean);
    }
    // A constant measured curve has a total of 0, so R² is NaN rather than a division by zero.
    return total > 0 ? 1 - squares / total : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

FitResult CurveFitView(const GlobalFitResult& result, std::size_t curve) {
    // at() throws std::out_of_range for a curve index past the end.
    const GlobalCurveResult& c = result.curves.at(curve);
    FitResult view;
    view.source = c.source;
    view.settings = result.settings;
    view.settings.heatingRate_K_per_min = c.heatingRate_K_per_min;
    view.peaks = result.peaks;
    for (std::size_t p = 0; p < view.peaks.size(); ++p) {
        PeakResult& peak = view.peaks[p];
        // A peak with no entry for this curve gets N 0 and NaN for its error, Tm and Im.
        peak.N_per_cm2 = p < c.N_per_cm2.size() ? c.N_per_cm2[p] : 0;
        peak.N_per_cm2_stderr = p < c.N_per_cm2_stderr.size()
                                    ? c.N_per_cm2_stderr[p]
                                    : std::numeric_limits<double>::quiet_NaN();
        peak.Tm_K = p < c.Tm_K.size() ? c.Tm_K[p] : std::numeric_limits<double>::quiet_NaN();
        peak.Im = p < c.Im.size() ? c.Im[p] : std::numeric_limits<double>::quiet_NaN();
    }
    view.background = c.background;
    view.points = c.points;
    view.fom_percent = c.fom_percent;
    view.r_squared = RSquared(c.measured, c.fitted);
    view.reduced_chi_squared = result.reduced_chi_squared;
    view.converged = result.converged;
    view.iterations = result.iterations;
    view.seconds = result.seconds;
    view.warnings = result.warnings;
    view.T = c.T;
    view.measured = c.measured;
    view.fitted = c.fitted;
    view.residual = c.residual;
    view.components = c.components;
    return view;
}

}  // namespace tsc::analysis
