/*
 * Checks FitStraightLine against fits worked out by hand: an exact line, a scattered one whose
 * standard errors and covariance come from the residual variance over n − 2 and Sxx, and a
 * two-point line whose errors are NaN. It also checks that a weight acts as a repeat count, and
 * that the fit throws std::invalid_argument on input that fixes no line.
 */
#include "analysis/methods/StraightLineFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "TestSupport.h"

namespace tsc::analysis {
namespace {

using test::SameDouble;

// The header's examples, worked out by hand.
TEST(StraightLineFit, HeaderExamples) {
    const std::vector<double> x3 = {1, 2, 3}, y3 = {1, 3, 5};
    const StraightLine exact = FitStraightLine(x3, y3);
    EXPECT_TRUE(SameDouble(2, exact.slope));
    EXPECT_TRUE(SameDouble(-1, exact.intercept));
    // Points exactly on the line leave no residuals, so the slope's error is exactly zero, not
    // merely small.
    EXPECT_EQ(0, exact.slope_stderr);
    EXPECT_EQ(3u, exact.points);

    // Residuals −0.1, 0.3, −0.3, 0.1: variance 0.2/2, Sxx = 5, mean x 1.5.
    const std::vector<double> x4 = {0, 1, 2, 3}, y4 = {0, 1, 1, 2};
    const StraightLine scattered = FitStraightLine(x4, y4);
    EXPECT_NEAR(0.6, scattered.slope, 1e-15);
    EXPECT_NEAR(0.1, scattered.intercept, 1e-15);
    EXPECT_NEAR(std::sqrt(0.1 / 5), scattered.slope_stderr, 1e-15);
    EXPECT_NEAR(std::sqrt(0.1 * (0.25 + 2.25 / 5)), scattered.intercept_stderr, 1e-15);
    EXPECT_NEAR(-1.5 * 0.1 / 5, scattered.covariance, 1e-15);

    // Two points leave n − 2 = 0 degrees of freedom, so the residual variance and both errors are
    // NaN while the slope itself is still exact.
    const std::vector<double> x2 = {1, 2}, y2 = {1, 3};
    const StraightLine two = FitStraightLine(x2, y2);
    EXPECT_TRUE(SameDouble(2, two.slope));
    EXPECT_TRUE(std::isnan(two.slope_stderr));
    EXPECT_TRUE(std::isnan(two.intercept_stderr));
}

// A point of weight 4 counts as four points of weight 1.
TEST(StraightLineFit, WeightsCountAsRepeatedPoints) {
    const std::vector<double> x = {0, 1, 2, 3}, y = {0.2, 0.9, 2.3, 2.8}, w = {1, 4, 1, 1};
    const std::vector<double> xr = {0, 1, 1, 1, 1, 2, 3}, yr = {0.2, 0.9, 0.9, 0.9, 0.9, 2.3, 2.8};
    const StraightLine weighted = FitStraightLine(x, y, w);
    const StraightLine repeated = FitStraightLine(xr, yr);
    EXPECT_NEAR(repeated.slope, weighted.slope, 1e-14);
    EXPECT_NEAR(repeated.intercept, weighted.intercept, 1e-14);
}

TEST(StraightLineFit, RefusesLinesThatCannotBeDrawn) {
    // A single point, x values that are all equal (Sxx = 0), and x and y of unequal length each
    // throw.
    const std::vector<double> one = {1}, same = {2, 2, 2}, y = {1, 2, 3};
    EXPECT_THROW(FitStraightLine(one, one), std::invalid_argument);
    EXPECT_THROW(FitStraightLine(same, y), std::invalid_argument);
    EXPECT_THROW(FitStraightLine(y, one), std::invalid_argument);
}

}  // namespace
}  // namespace tsc::analysis
