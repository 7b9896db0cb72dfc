#include "analysis/dielectric/BucciPlot.h"

#include <boost/math/distributions/fisher_f.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/dielectric/ChargeIntegral.h"
#include "analysis/dielectric/CorrelatedPolynomialFit.h"
#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/dielectric/SignalSpan.h"
#include "analysis/methods/SmoothedCurve.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr std::size_t kFewestLinePoints = 3;
// The covariance is dense: a range of more points is thinned evenly to about
// this many, which keeps the fit to a fraction of a second and loses little,
// neighbouring points being strongly correlated anyway.
constexpr std::size_t kMostFittedPoints = 400;
// A computed curve has no noise; its points still carry the last digits of
// the integration, which this scatter (relative to the highest current) stands
// for, so that the covariance stays positive definite.
constexpr double kDigitsNoise = 1e-9;

struct Range {
    std::size_t first = 0, last = 0;  // both included
};

Range FittedRange(const SmoothedCurve& smoothed, const std::vector<double>& integral,
                  const BucciSettings& settings) {
    const std::vector<double>& T = smoothed.T;
    const std::size_t n = T.size();
    Range range{0, n - 1};
    std::size_t top = 0;
    double Im = 0;
    if (!settings.from_K || !settings.to_K) {
        const std::vector<CurveMaximum> maxima = FindMaxima(smoothed);
        top = maxima[ChooseMaximum(maxima, std::nullopt)].index;
        Im = smoothed.y[top];
    }
    if (settings.from_K) {
        range.first = static_cast<std::size_t>(
            std::lower_bound(T.begin(), T.end(), *settings.from_K) - T.begin());
    } else {
        range.first = top;
        while (range.first > 0 && smoothed.y[range.first - 1] >= kRangeCurrentFraction * Im)
            --range.first;
    }
    if (settings.to_K) {
        const auto after = std::upper_bound(T.begin(), T.end(), *settings.to_K);
        range.last = after == T.begin() ? 0 : static_cast<std::size_t>(after - T.begin()) - 1;
        if (after == T.begin())
            range.first = 1;  // empty
    } else {
        range.last = top;
        while (range.last + 1 < n && smoothed.y[range.last + 1] >= kRangeCurrentFraction * Im &&
               integral[range.last + 1] >= kRangeChargeFraction * integral.front())
            ++range.last;
    }
    return range;
}

// The covariance of ln τ_i = ln A_i − ln I_i − ln β over the chosen points, for
// independent noise of scatter σ on every current: A_i = Σ_j w_j^(i)·I_j (the
// trapezoid from i to the end) shares the noise of all later points, and I_i's
// own noise enters A_i with half a step. The currents in the denominators are
// the smoothed ones, so that the weights do not follow the noise.
std::vector<double> LnTauCovariance(const std::vector<double>& T,
                                    const std::vector<double>& integral,
                                    const std::vector<double>& current,
                                    const std::vector<std::size_t>& chosen, double sigma) {
    const std::size_t m = chosen.size();
    const std::vector<double> weights = TrapezoidWeights(T);
    const std::vector<double> tail = IntegralToEndNoiseFactor(T);
    const auto halfStep = [&](std::size_t i) { return 0.5 * (T[i + 1] - T[i]); };
    std::vector<double> covariance(m * m);
    for (std::size_t a = 0; a < m; ++a) {
        const std::size_t i = chosen[a];
        const double Ai = integral[i], Ii = current[i];
        covariance[a * m + a] =
            sigma * sigma * (tail[i] / (Ai * Ai) - 2 * halfStep(i) / (Ai * Ii) + 1 / (Ii * Ii));
        for (std::size_t b = a + 1; b < m; ++b) {
            const std::size_t k = chosen[b];  // k > i
            const double Ak = integral[k], Ik = current[k];
            // Σ_j w_j^(i)·w_j^(k): point k itself (full weight from i, half a
            // step from k), then every later point with its full weight.
            const double shared = weights[k] * halfStep(k) + (tail[k] - halfStep(k) * halfStep(k));
            const double value = sigma * sigma * (shared / (Ai * Ak) - weights[k] / (Ai * Ik));
            covariance[a * m + b] = covariance[b * m + a] = value;
        }
    }
    return covariance;
}

}  // namespace

BucciResult BucciPlot(const MeasuredCurve& curve, const BucciSettings& settings) {
    const SmoothedCurve smoothed = SmoothCurve(curve);
    const double beta_K_per_s = settings.heatingRate_K_per_min / 60;
    // τ is read only inside the span that holds the charge (SignalSpan.h):
    // beyond it the current is the baseline's noise.
    const double wholeCharge = IntegralToEnd(curve.T, curve.I).front() / beta_K_per_s;
    if (!(wholeCharge > 0))
        throw DepolarizationError(DepolarizationErrorKind::ChargeNotPositive, wholeCharge);
    const SignalSpan span = FindSignalSpan(smoothed);
    const std::vector<double> T(curve.T.begin() + static_cast<std::ptrdiff_t>(span.first),
                                curve.T.begin() + static_cast<std::ptrdiff_t>(span.last) + 1);
    const std::vector<double> I(curve.I.begin() + static_cast<std::ptrdiff_t>(span.first),
                                curve.I.begin() + static_cast<std::ptrdiff_t>(span.last) + 1);
    const std::vector<double> spanIntegral = IntegralToEnd(T, I);
    if (!(spanIntegral.front() > 0))
        throw DepolarizationError(DepolarizationErrorKind::ChargeNotPositive,
                                  spanIntegral.front() / beta_K_per_s);
    // The charge left at every point of the curve, for the choice of the range.
    std::vector<double> integral(curve.size(), 0.0);
    for (std::size_t i = 0; i < curve.size(); ++i)
        integral[i] = i < span.first  ? spanIntegral.front()
                      : i > span.last ? 0.0
                                      : spanIntegral[i - span.first];

    BucciResult result;
    result.noise_A = smoothed.noise;
    const auto defined = [&](std::size_t i) {
        return i >= span.first && i <= span.last && curve.I[i] > 0 && integral[i] > 0;
    };
    const auto tau = [&](std::size_t i) { return integral[i] / (beta_K_per_s * curve.I[i]); };
    for (std::size_t i = 0; i < curve.size(); ++i)
        if (defined(i))
            result.points.push_back({curve.T[i], tau(i)});

    const Range range = FittedRange(smoothed, integral, settings);
    std::vector<std::size_t> inRange;
    for (std::size_t i = range.first; i <= range.last && i < curve.size(); ++i)
        if (defined(i))
            inRange.push_back(i);
    const double askedFrom =
        settings.from_K.value_or(curve.T[std::min(range.first, curve.size() - 1)]);
    const double askedTo = settings.to_K.value_or(curve.T[range.last]);
    if (inRange.size() < kFewestLinePoints)
        throw DepolarizationError(DepolarizationErrorKind::TooFewPointsInRange, 0, inRange.size(),
                                  kFewestLinePoints, askedFrom, askedTo);
    result.pointsInRange = inRange.size();
    result.T_from_K = curve.T[inRange.front()];
    result.T_to_K = curve.T[inRange.back()];

    // Indices within the span from here on.
    std::vector<std::size_t> chosen;
    const std::size_t stride = (inRange.size() + kMostFittedPoints - 1) / kMostFittedPoints;
    for (std::size_t a = 0; a < inRange.size(); a += stride)
        chosen.push_back(inRange[a] - span.first);

    const double top = *std::max_element(smoothed.y.begin(), smoothed.y.end());
    const double sigma = std::max(smoothed.noise, kDigitsNoise * top);
    std::vector<double> current(T.size());
    for (std::size_t i = 0; i < T.size(); ++i)
        current[i] = std::max(smoothed.y[span.first + i], sigma);
    std::vector<double> x, y;
    double meanX = 0;
    for (const std::size_t i : chosen) {
        x.push_back(1 / (kBoltzmann_eV * T[i]));
        y.push_back(std::log(spanIntegral[i] / (beta_K_per_s * I[i])));
        meanX += x.back();
    }
    meanX /= static_cast<double>(x.size());
    const std::vector<double> covariance = LnTauCovariance(T, spanIntegral, current, chosen, sigma);

    const CorrelatedPolynomial line = FitCorrelatedPolynomial(x, y, covariance, 1, meanX);
    const std::size_t n = chosen.size();
    result.reducedChiSquared = n > 2 ? line.chiSquared / static_cast<double>(n - 2) : 0;
    const double scale = std::max(1.0, result.reducedChiSquared);
    result.E_eV = line.coefficients[1];
    result.E_eV_stderr = std::sqrt(line.variance(1) * scale);
    result.lnTau0 = line.coefficients[0] - line.coefficients[1] * meanX;
    result.lnTau0_stderr = std::sqrt(scale * (line.variance(0) + meanX * meanX * line.variance(1) -
                                              2 * meanX * line.covariance[1]));
    result.tau0_s = std::exp(result.lnTau0);
    result.tau0_s_stderr = result.tau0_s * result.lnTau0_stderr;
    result.tau0_errorFactor = std::exp(result.lnTau0_stderr);

    if (n > kFewestLinePoints + 1) {
        const CorrelatedPolynomial bent = FitCorrelatedPolynomial(x, y, covariance, 2, meanX);
        const double dof = static_cast<double>(n - 3);
        const double F = (line.chiSquared - bent.chiSquared) / (bent.chiSquared / dof);
        const double pValue = F > 0 && std::isfinite(F)
                                  ? boost::math::cdf(boost::math::complement(
                                        boost::math::fisher_f_distribution<double>(1, dof), F))
                                  : (F > 0 ? 0.0 : 1.0);
        const auto [lowX, highX] = std::minmax_element(x.begin(), x.end());
        // The local slope at the hot end (small 1/kT) less that at the cold end.
        const double slopeChange =
            2 * bent.coefficients[2] * (*lowX - *highX) / bent.coefficients[1];
        if (pValue < kCurvatureSignificance && std::fabs(slopeChange) > kCurvatureSlopeChange)
            result.warnings.push_back({.kind = BucciWarningKind::Curved,
                                       .points = n,
                                       .pValue = pValue,
                                       .slopeChange = slopeChange});
    }
    if (result.pointsInRange < kFewestGoodBucciPoints)
        result.warnings.push_back(
            {.kind = BucciWarningKind::TooFewPoints, .points = result.pointsInRange});
    for (const PolarizationWarning& end :
         BaselineWarnings(smoothed.T, smoothed.y, smoothed.smoothedNoise))
        if (end.kind == PolarizationWarningKind::CurrentAtEnd)
            result.warnings.push_back(
                {.kind = BucciWarningKind::CurrentAtEnd, .T_K = end.T_K, .fraction = end.fraction});
    return result;
}

}  // namespace tsc::analysis
