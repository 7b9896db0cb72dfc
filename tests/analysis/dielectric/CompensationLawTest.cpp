#include "analysis/dielectric/CompensationLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FitTolerance.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {
namespace {

// Points on ln τ0 = ln τc − E/(k·Tc), each with its own errors, shifted by
// `offsets` (in units of the error of ln τ0).
std::vector<CompensationPoint> OnTheLine(double Tc, double lnTauc, std::vector<double> offsets) {
    std::vector<CompensationPoint> points;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const double E = 1.0 + 0.2 * static_cast<double>(i);
        const double sigma = 0.3 + 0.1 * static_cast<double>(i);
        points.push_back(
            {E, 0.01, lnTauc - E / (kBoltzmann_eV * Tc) + offsets[i] * sigma, sigma, -0.95});
    }
    return points;
}

TEST(CompensationLaw, PointsOnTheLineGiveTcAndTauc) {
    const auto line = FitCompensationLine(OnTheLine(400, -60, {0, 0, 0, 0, 0}));
    ASSERT_TRUE(line);
    EXPECT_TRUE(test::WithinRelative(400, line->Tc_K, 1e-9));
    EXPECT_TRUE(test::WithinRelative(-60, line->lnTauc, 1e-9));
    EXPECT_TRUE(test::WithinRelative(std::exp(-60), line->tauc_s, 1e-8));
    EXPECT_LT(line->chi_squared, 1e-12);
    EXPECT_EQ(line->degrees_of_freedom, 3u);
    EXPECT_GT(line->Tc_K_stderr, 0);
}

// Scatter of about one error per point is what the errors say; scatter of
// twenty is not, and widens the line's errors by the Birge ratio.
TEST(CompensationLaw, ScatterBeyondTheErrorsExceedsTheLimit) {
    const auto honest = FitCompensationLine(OnTheLine(400, -60, {1, -1, 0.5, -0.5, 1, -1}));
    const auto scattered = FitCompensationLine(OnTheLine(400, -60, {20, -20, 10, -10, 20, -20}));
    ASSERT_TRUE(honest && scattered);
    EXPECT_LT(honest->chi_squared, honest->chi_squared_limit);
    EXPECT_GT(scattered->chi_squared, scattered->chi_squared_limit);
    // χ² of 4 degrees of freedom: about 18.5 once in a thousand.
    EXPECT_NEAR(honest->chi_squared_limit, 18.47, 0.3);
    EXPECT_GT(scattered->Tc_K_stderr, 5 * honest->Tc_K_stderr);
}

TEST(CompensationLaw, NoLineWithoutThreePointsOrAFallingTau0) {
    EXPECT_FALSE(FitCompensationLine(OnTheLine(400, -60, {0, 0})));
    std::vector<CompensationPoint> sameE = OnTheLine(400, -60, {0, 0, 0});
    for (CompensationPoint& p : sameE)
        p.E_eV = 1;
    EXPECT_FALSE(FitCompensationLine(sameE));
    // ln τ0 rising with E: the lines ln τ = ln τ0 + E/kT never meet.
    std::vector<CompensationPoint> rising = OnTheLine(400, -60, {0, 0, 0});
    for (CompensationPoint& p : rising)
        p.lnTau0 = -30 + 5 * p.E_eV;
    const auto line = FitCompensationLine(rising);
    ASSERT_TRUE(line);
    EXPECT_TRUE(std::isnan(line->Tc_K));
    EXPECT_TRUE(std::isnan(line->tauc_s));
}

}  // namespace
}  // namespace tsc::analysis
