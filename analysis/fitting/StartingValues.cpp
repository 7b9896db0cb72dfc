#include "analysis/fitting/StartingValues.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace tsc::analysis {

CurveParameters StartingParameters(const FitData& data, const BackgroundModel& background,
                                   const std::vector<PeakGuess>& guesses, double b, double width) {
    const int n = static_cast<int>(data.T.size());
    const int K = static_cast<int>(guesses.size());
    const int m = background.parameterCount();
    CurveParameters start;
    // The exponential background's C stays out of the linear solve: a third of
    // the range makes it rise over the curve's upper end.
    const double span = data.T.back() - data.T.front();
    std::vector<double> linearBackground(m, 0.0);
    if (background.kind() == BackgroundKind::Exponential)
        linearBackground[2] = span / 3;

    // Columns: each peak with the height one at its maximum, then the
    // background's linear parameters.
    const int linearCount = background.kind() == BackgroundKind::Exponential ? 2 : m;
    Eigen::MatrixXd A(n, K + linearCount);
    for (int k = 0; k < K; ++k) {
        PeakParameters peak;
        peak.E_eV = guesses[k].E_eV;
        peak.log10V = Log10VForMaximum(peak.E_eV, guesses[k].Tm, data.context.heatingRate_K_per_s);
        // Measured from the middle of N's range, which cancels the area and the
        // curve's scale: from N = 1 a tiny area or currents of 1e300 put the
        // height beyond a double, and the peak would start at nothing.
        const ValueRange density = Log10DensityRange(data.context);
        peak.log10N = 0.5 * (density.low + density.high);
        peak.b = b;
        peak.E_width_eV = width;
        const double top = EvaluatePeak(peak, data.context, guesses[k].Tm).value;
        if (top > 0 && std::isfinite(top))
            peak.log10N -= std::log10(top);
        const std::vector<double> curve = PeakCurve(peak, data.context, data.T);
        for (int i = 0; i < n; ++i)
            A(i, k) = curve[i];
        start.peaks.push_back(peak);
    }
    for (int j = 0; j < linearCount; ++j) {
        std::vector<double> unit(m, 0.0);
        unit[j] = 1;
        if (background.kind() == BackgroundKind::Exponential)
            unit[2] = linearBackground[2];
        for (int i = 0; i < n; ++i) {
            std::vector<double> gradient(m);
            background.At(unit.data(), data.T[i], gradient.data());
            A(i, K + j) = gradient[j];
        }
    }
    const Eigen::VectorXd y = Eigen::Map<const Eigen::VectorXd>(data.y.data(), n);
    const Eigen::VectorXd x = A.colPivHouseholderQr().solve(y);

    for (int k = 0; k < K; ++k) {
        // A peak the solve would make negative starts small but alive: the
        // curve's height at its place, a tenth of it.
        const auto at = std::lower_bound(data.T.begin(), data.T.end(), guesses[k].Tm);
        const double local = data.y[std::min<std::size_t>(at - data.T.begin(), n - 1)];
        const double height =
            std::isfinite(x[k]) && x[k] > 1e-3 ? x[k] : std::max(0.1 * local, 1e-3);
        start.peaks[k].log10N += std::log10(height);
    }
    start.background = linearBackground;
    for (int j = 0; j < linearCount; ++j)
        start.background[j] = std::isfinite(x[K + j]) ? x[K + j] : 0;
    return start;
}

}  // namespace tsc::analysis
