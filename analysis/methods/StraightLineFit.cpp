/*
 * Fits a straight line by weighted least squares in passes over the points: weighted means first,
 * then the sums of squares and cross products about them, which give slope and intercept, then the
 * residuals, which scale the covariance into standard errors.
 */
#include "analysis/methods/StraightLineFit.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tsc::analysis {

StraightLine FitStraightLine(std::span<const double> x, std::span<const double> y,
                             std::span<const double> weights) {
    const std::size_t n = x.size();
    if (y.size() != n || (!weights.empty() && weights.size() != n))
        throw std::invalid_argument("FitStraightLine: x, y and weights differ in length");
    if (n < 2)
        throw std::invalid_argument("FitStraightLine: fewer than two points");
    // Empty weights weigh every point 1, so sumW is then n.
    const auto weight = [&](std::size_t i) { return weights.empty() ? 1.0 : weights[i]; };

    // About the weighted means, so that a line far from x = 0 (1/kT near 30 per
    // eV) loses no digits to cancellation.
    double sumW = 0, meanX = 0, meanY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sumW += weight(i);
        meanX += weight(i) * x[i];
        meanY += weight(i) * y[i];
    }
    meanX /= sumW;
    meanY /= sumW;
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += weight(i) * (x[i] - meanX) * (x[i] - meanX);
        sxy += weight(i) * (x[i] - meanX) * (y[i] - meanY);
    }
    // Written as a negated comparison so that a NaN sum, as when all weights are zero and the
    // means become 0/0, throws too.
    if (!(sxx > 0))
        throw std::invalid_argument("FitStraightLine: all x are equal");

    StraightLine line;
    line.points = n;
    line.slope = sxy / sxx;
    line.intercept = meanY - line.slope * meanX;
    // Two points leave n − 2 = 0 degrees of freedom, so no variance can be estimated.
    if (n == 2) {
        const double unknown = std::numeric_limits<double>::quiet_NaN();
        line.slope_stderr = line.intercept_stderr = line.covariance = unknown;
        return line;
    }
    double chiSquared = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = y[i] - (line.intercept + line.slope * x[i]);
        chiSquared += weight(i) * r * r;
    }
    // For x {0, 1, 2, 3}, y {0, 1, 1, 2}: residuals ±0.1 and ±0.3 give chiSquared 0.2, variance
    // 0.1, and with sxx 5 a slope error of √0.02.
    const double variance = chiSquared / static_cast<double>(n - 2);
    line.slope_stderr = std::sqrt(variance / sxx);
    line.intercept_stderr = std::sqrt(variance * (1 / sumW + meanX * meanX / sxx));
    // Negative whenever meanX is positive: a steeper slope then asks for a lower intercept.
    line.covariance = -meanX * variance / sxx;
    return line;
}

}  // namespace tsc::analysis
