/*
 * Tests FitCorrelatedPolynomial, a least-squares polynomial fit under a full covariance matrix
 * given row-major, n by n. The fourth argument is the degree, and the fifth is the x about which
 * the coefficients are taken. With independent points it must match the weighted straight line. A
 * shared error must leave the slope alone, and inputs that fix no polynomial must raise
 * invalid_argument.
 */
#include "analysis/dielectric/CorrelatedPolynomialFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "analysis/methods/StraightLineFit.h"

namespace tsc::analysis {
namespace {

// An n × n row-major matrix with the variances on its diagonal and zeros elsewhere.
std::vector<double> Diagonal(const std::vector<double>& variances) {
    const std::size_t n = variances.size();
    std::vector<double> covariance(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        covariance[i * n + i] = variances[i];
    return covariance;
}

TEST(CorrelatedPolynomialFitTest, IndependentPointsGiveTheWeightedLine) {
    const std::vector<double> x = {0, 1, 2, 3, 4}, y = {0.1, 1.2, 1.9, 3.3, 3.9};
    const std::vector<double> variances = {1, 0.5, 2, 1, 0.25};
    std::vector<double> weights;
    for (const double v : variances)
        weights.push_back(1 / v);
    // Weights are 1/variance, the diagonal case of the correlated fit.
    const StraightLine line = FitStraightLine(x, y, weights);
    const CorrelatedPolynomial fit = FitCorrelatedPolynomial(x, y, Diagonal(variances), 1, 2);
    EXPECT_NEAR(line.slope, fit.coefficients[1], 1e-13);
    // Taken about x = 2, the constant coefficient is the line's value there: intercept + 2·slope.
    EXPECT_NEAR(line.intercept + 2 * line.slope, fit.coefficients[0], 1e-13);
    // The line's errors are scaled by χ²/(n − 2); these are not.
    const double scale = fit.chiSquared / 3;
    EXPECT_NEAR(line.slope_stderr, std::sqrt(fit.variance(1) * scale), 1e-13);
}

TEST(CorrelatedPolynomialFitTest, ACommonOffsetCostsTheSlopeNothing) {
    // Points that share one error of variance 100 besides their own of 1: the
    // shared part moves every point alike, so the slope's variance is that of
    // independent points while the level's grows by the shared 100.
    const std::vector<double> x = {-2, -1, 0, 1, 2}, y = {-4, -2, 0, 2, 4};
    // Each entry 100 and each diagonal entry 101: a shared variance of 100 plus an independent 1.
    std::vector<double> covariance(25, 100.0);
    for (std::size_t i = 0; i < 5; ++i)
        covariance[i * 5 + i] += 1;
    const CorrelatedPolynomial fit = FitCorrelatedPolynomial(x, y, covariance, 1, 0);
    EXPECT_NEAR(2, fit.coefficients[1], 1e-12);
    // Σx² = 4 + 1 + 0 + 1 + 4 = 10 about x = 0, so the slope variance is 1/10, and the level's is
    // 1/5 plus the shared 100.
    EXPECT_NEAR(1.0 / 10, fit.variance(1), 1e-12);
    EXPECT_NEAR(100 + 1.0 / 5, fit.variance(0), 1e-9);

    // A quadratic through points on a line needs no curvature and fits them exactly.
    const CorrelatedPolynomial bent = FitCorrelatedPolynomial(x, y, covariance, 2, 0);
    EXPECT_NEAR(0, bent.coefficients[2], 1e-12);
    EXPECT_NEAR(0, bent.chiSquared, 1e-20);
}

TEST(CorrelatedPolynomialFitTest, RefusesWhatDeterminesNoPolynomial) {
    const std::vector<double> x = {1, 2}, y = {1, 2};
    // Two points cannot fix three coefficients, a negative variance is refused, and identical x
    // values give no slope.
    EXPECT_THROW(FitCorrelatedPolynomial(x, y, Diagonal({1, 1}), 2, 0), std::invalid_argument);
    EXPECT_THROW(FitCorrelatedPolynomial(x, y, Diagonal({1, -1}), 1, 0), std::invalid_argument);
    const std::vector<double> same = {1, 1, 1};
    EXPECT_THROW(FitCorrelatedPolynomial(same, same, Diagonal({1, 1, 1}), 1, 0),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tsc::analysis
