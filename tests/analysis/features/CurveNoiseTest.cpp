#include "analysis/features/CurveNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "FitTolerance.h"

namespace tsc::analysis {
namespace {

// Second differences of ±1 alternating points are all ±4; the estimate is
// their median over 0.6745·√6, the factor that turns the median absolute
// second difference of unit Gaussian noise into 1.
const double kAlternating = 4 / (0.6745 * std::sqrt(6.0));

std::vector<double> Alternating(std::size_t n) {
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = i % 2 == 0 ? 1 : -1;
    return y;
}

TEST(CurveNoiseTest, EstimateNoise) {
    struct Case {
        const char* name;
        std::vector<double> y, w;
        double expected;
    };
    // One spike moves three second differences of nine: the median stays 0.
    const std::vector<double> spike{0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"too short for a second difference", {1, 2}, {}, 0},
        {"a straight line has no scatter", {1, 2, 3, 4, 5, 6}, {}, 0},
        {"a coarse curve's own curvature reads as scatter",
         {0, 1, 4, 9, 16},
         {},
         2 / (0.6745 * std::sqrt(6.0))},
        {"one outlier does not count", spike, {}, 0},
        {"alternating points", Alternating(9), {}, kAlternating},
        {"weights scale each difference", Alternating(9), std::vector<double>(9, 0.5),
         0.5 * kAlternating},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, EstimateNoise(c.y, c.w)) << c.name;
}

// The floor is a part per million of a curve scaled to 1, in the units of its
// weighted residuals; an exact curve's estimate of about nothing is raised to it,
// a noisy curve's stays its own.
TEST(CurveNoiseTest, NoiseFloor) {
    EXPECT_EQ(1e-6, NoiseFloor({}));
    EXPECT_EQ(4e-6, NoiseFloor(std::vector<double>{9, 1, 4}));
    const std::vector<double> line{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    EXPECT_EQ(1e-6, NoiseWithFloor(line, {}));
    EXPECT_EQ(kAlternating, NoiseWithFloor(Alternating(9), {}));
}

// Unit Gaussian noise on a smooth curve reads as 1.
TEST(CurveNoiseTest, GaussianNoiseReadsAsItsDeviation) {
    std::mt19937 random(20261214);
    std::normal_distribution<double> noise(0, 1);
    std::vector<double> y;
    for (int i = 0; i < 20000; ++i)
        y.push_back(100 * std::exp(-0.5 * std::pow((i - 10000) / 3000.0, 2)) + noise(random));
    // 20 000 points: the median's scatter is below 1 %.
    EXPECT_TRUE(test::WithinRelative(1, EstimateNoise(y, {}), 0.03));
}

// The ends average two points, the rest three; exact in binary for these.
TEST(CurveNoiseTest, ResidualsAveragedOverThree) {
    const std::vector<double> r{3, -1, 1, 5};
    const std::vector<double> smooth = AveragedOverThree(r);
    ASSERT_EQ(4u, smooth.size());
    EXPECT_EQ(1.0, smooth[0]);
    EXPECT_EQ(1.0, smooth[1]);
    EXPECT_EQ(5.0 / 3.0, smooth[2]);
    EXPECT_EQ(3.0, smooth[3]);
}

}  // namespace
}  // namespace tsc::analysis
