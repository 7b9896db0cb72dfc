#include <gtest/gtest.h>

#include <cmath>

#include "analysis/fitting/PeakCountChoice.h"

namespace tsc::analysis {
namespace {

// n·ln(RSS/n) + p·ln n, with RSS/n = 2·cost/n held at or above the noise
// variance and 1e-10.
TEST(InformationCriterionTest, MeanSquareAndItsFloors) {
    struct Case {
        const char* name;
        double cost;
        int parameters;
        double noise;
        double meanSquare;  // what the criterion must take RSS/n as
    };
    constexpr std::size_t n = 100;
    const Case cases[] = {
        {"residual above the noise", 0.5, 4, 0.05, 0.01},
        {"residual below the noise is held at it", 0.01, 4, 0.05, 0.05 * 0.05},
        {"an exact fit of a clean curve is held at 1e-10", 0, 4, 0, 1e-10},
        {"noise below 1e-5 counts as 1e-5", 1e-14, 4, 1e-6, 1e-10},
        {"no free parameter", 0.5, 0, 0.05, 0.01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(n * std::log(c.meanSquare) + c.parameters * std::log(static_cast<double>(n)),
                  InformationCriterion(c.cost, n, c.parameters, c.noise))
            << c.name;
}

// A peak (four parameters) that only fits the noise lowers the residual below
// it, yet must not lower the criterion.
TEST(InformationCriterionTest, APeakThatOnlyFitsTheNoiseDoesNotPay) {
    const double noise = 0.01;
    const std::size_t n = 500;
    const double atNoise = 0.5 * n * noise * noise;
    EXPECT_GT(InformationCriterion(0.5 * atNoise, n, 8, noise),
              InformationCriterion(atNoise, n, 4, noise));
}

}  // namespace
}  // namespace tsc::analysis
