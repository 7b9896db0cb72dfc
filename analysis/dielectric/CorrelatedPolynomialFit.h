#pragma once

#include <cstddef>
#include <span>
#include <vector>

// A polynomial fitted by generalized least squares to points whose errors are
// correlated, as those of a running integral are: the covariance of the points
// whitens the residuals, so that χ² and the parameters' covariance mean what
// they say when the covariance is right.
namespace tsc::analysis {

struct CorrelatedPolynomial {
    double x0 = 0;  // y = Σ coefficients[k]·(x − x0)^k
    std::vector<double> coefficients;
    std::vector<double> covariance;  // of the coefficients, row-major, from the given
                                     // covariance of the points, not rescaled by χ²
    double chiSquared = 0;           // of the whitened residuals
    std::size_t points = 0;
    double variance(std::size_t k) const { return covariance[k * coefficients.size() + k]; }
};

// `covariance` is the points' n×n covariance, row-major and positive definite
// (throws std::invalid_argument otherwise, or with fewer than degree + 1
// points). With the identity and points on a line, the line through them:
//   x {1, 2, 3}, y {1, 3, 5}, identity, degree 1, x0 0 -> coefficients {−1, 2}, χ² 0
CorrelatedPolynomial FitCorrelatedPolynomial(std::span<const double> x, std::span<const double> y,
                                             std::span<const double> covariance, int degree,
                                             double x0);

}  // namespace tsc::analysis
