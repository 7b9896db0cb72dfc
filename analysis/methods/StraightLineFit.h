#pragma once

#include <cstddef>
#include <span>

// A straight line fitted by least squares, with the standard errors the
// classical kinetic methods report.
namespace tsc::analysis {

struct StraightLine {
    double slope = 0;
    double intercept = 0;
    // From the covariance scaled by the residual variance (n − 2 degrees of
    // freedom); NaN with only two points, where the line passes through both.
    double slope_stderr = 0;
    double intercept_stderr = 0;
    double covariance = 0;  // of slope and intercept, on the same scale
    std::size_t points = 0;
};

// y = intercept + slope·x, each point weighted by `weights` (relative, for
// example 1/σ²; empty: all alike). Needs at least two points with different x
// (throws std::invalid_argument otherwise).
//   x {1, 2, 3}, y {1, 3, 5}          -> slope 2, intercept −1, both errors 0
//   x {0, 1, 2, 3}, y {0, 1, 1, 2}    -> slope 0.6, intercept 0.1, slope_stderr = √0.02
//   x {1, 2}, y {1, 3}                -> slope 2, intercept −1, errors NaN
StraightLine FitStraightLine(std::span<const double> x, std::span<const double> y,
                             std::span<const double> weights = {});

}  // namespace tsc::analysis
