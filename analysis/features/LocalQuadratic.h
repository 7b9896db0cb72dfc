#pragma once

#include <cstddef>
#include <vector>

// A quadratic fitted by least squares to the points within `half` indices of i:
// its value and second derivative at T[i], and the variance factors of both
// (the diagonal of (XᵀX)⁻¹), which turn the points' scatter into theirs. The
// peak search and the classical methods smooth curves with it.
namespace tsc::analysis {

struct LocalQuadratic {
    double value = 0, second = 0;
    double valueLeverage = 1, secondVariance = 0;
};

// T strictly increasing; at least three points within the window. A window
// whose normal equations are singular gives value 0 and second 0.
LocalQuadratic FitLocalQuadratic(const std::vector<double>& T, const std::vector<double>& y,
                                 std::size_t i, std::size_t half);

}  // namespace tsc::analysis
