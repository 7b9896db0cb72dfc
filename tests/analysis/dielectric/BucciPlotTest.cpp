/*
 * Tests BucciPlot on Debye relaxation curves: recovering E and τ0 from clean and noisy curves,
 * warning of curvature when a spread of activation energies bends the points, keeping an explicit
 * temperature range, and warning of too few points or of current still flowing at the curve's end.
 * Settings fixes the heating rate every test shares, and Warns looks a warning up by its kind.
 * Noisy curves come from WithNoise with fixed seeds, so each case is repeatable.
 */
#include "analysis/dielectric/BucciPlot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DebyeCurves.h"
#include "FitTolerance.h"
#include "analysis/dielectric/DepolarizationError.h"

namespace tsc::analysis {
namespace {

using test::DebyeCurve;
using test::DebyeRecipe;
using test::WithinRelative;
using test::WithNoise;

// Every test runs at 2 K/min; the other settings keep their defaults unless a test sets a range.
BucciSettings Settings() {
    BucciSettings settings;
    settings.heatingRate_K_per_min = 2;
    return settings;
}

bool Warns(const BucciResult& result, BucciWarningKind kind) {
    for (const BucciWarning& warning : result.warnings)
        if (warning.kind == kind)
            return true;
    return false;
}

TEST(BucciPlotTest, RecoversOneDebyeRelaxation) {
    const BucciResult clean = BucciPlot(DebyeCurve({}), Settings());
    EXPECT_TRUE(WithinRelative(0.8, clean.E_eV, 2e-3));
    // τ0 is the exponential of an intercept, so a small error there becomes a large relative one,
    // hence 10 % against 0.2 % for E.
    EXPECT_TRUE(WithinRelative(1e-12, clean.tau0_s, 0.1));
    EXPECT_TRUE(clean.warnings.empty());
    // τ at each point is P/J: its logarithm lies on the line of the relaxation.
    for (const BucciPoint& point : clean.points) {
        // Only points inside the range the plot chose lie on the line; those outside are skipped.
        if (point.T_K >= clean.T_from_K && point.T_K <= clean.T_to_K) {
            EXPECT_NEAR(std::log(1e-12) + 0.8 / (kBoltzmann_eV * point.T_K), std::log(point.tau_s),
                        0.02)
                << point.T_K;
        }
    }

    // Four seeds of 1 % noise, so one lucky draw cannot pass the test.
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        const BucciResult noisy = BucciPlot(WithNoise(DebyeCurve({}), 0.01, seed), Settings());
        EXPECT_TRUE(WithinRelative(0.8, noisy.E_eV, 0.02)) << seed;
        // The error must be within three of the reported standard errors, which tests the stderr
        // as well as the value.
        EXPECT_LT(std::fabs(noisy.E_eV - 0.8), 3 * noisy.E_eV_stderr) << seed;
        EXPECT_LT(std::fabs(std::log(noisy.tau0_s / 1e-12)), std::log(2.0)) << seed;
        EXPECT_LT(std::fabs(noisy.lnTau0 - std::log(1e-12)), 3 * noisy.lnTau0_stderr) << seed;
        // The τ0 error follows from that of ln τ0 to first order, since d(e^x) = e^x·dx.
        EXPECT_DOUBLE_EQ(noisy.tau0_s * noisy.lnTau0_stderr, noisy.tau0_s_stderr);
        EXPECT_FALSE(Warns(noisy, BucciWarningKind::Curved)) << seed;
        // The range stays where the charge is: about the maximum near 281 K.
        EXPECT_GT(noisy.T_from_K, 240) << seed;
        EXPECT_LT(noisy.T_to_K, 295) << seed;
    }
}

TEST(BucciPlotTest, WarnsWhenADistributionBendsThePoints) {
    // Seven relaxations with one τ0 and E spread as a Gaussian of σ 0.04 eV:
    // one broad peak whose Bucci points are no line.
    MeasuredCurve spread;
    // Energies from 0.74 to 0.86 eV; the weight exp(−x²/2) with x = 0.02k/0.04 gives, for k = ±2,
    // x = 1 and N = 1e11·e^−0.5 ≈ 6.07e10.
    for (int k = -3; k <= 3; ++k) {
        DebyeRecipe part;
        part.E = std::to_string(0.8 + 0.02 * k);
        part.N = std::to_string(1e11 * std::exp(-0.5 * (0.02 * k / 0.04) * (0.02 * k / 0.04)));
        const MeasuredCurve curve = DebyeCurve(part);
        // The first curve supplies the temperatures, and the others add their currents index by
        // index over the same grid.
        if (spread.T.empty())
            spread = curve;
        else
            for (std::size_t i = 0; i < curve.size(); ++i)
                spread.I[i] += curve.I[i];
    }
    const BucciResult result = BucciPlot(WithNoise(spread, 0.01, 7), Settings());
    ASSERT_TRUE(Warns(result, BucciWarningKind::Curved));
    for (const BucciWarning& warning : result.warnings)
        if (warning.kind == BucciWarningKind::Curved) {
            // The curvature warning must meet both criteria: a small p-value and a large slope
            // change.
            EXPECT_LT(warning.pValue, kCurvatureSignificance);
            EXPECT_GT(std::fabs(warning.slopeChange), kCurvatureSlopeChange);
        }
}

TEST(BucciPlotTest, TakesTheRangeAskedFor) {
    BucciSettings settings = Settings();
    settings.from_K = 255;
    settings.to_K = 280;
    const BucciResult result = BucciPlot(WithNoise(DebyeCurve({}), 0.01, 1), settings);
    EXPECT_EQ(255, result.T_from_K);
    EXPECT_EQ(280, result.T_to_K);
    // 255 to 280 K inclusive holds 26 points, one per kelvin.
    EXPECT_EQ(26u, result.pointsInRange);

    // Only 251 and 252 K lie in this range, so the plot refuses with the count and echoes the
    // lower bound.
    settings.from_K = 250.5;
    settings.to_K = 252.5;
    try {
        BucciPlot(DebyeCurve({}), settings);
        ADD_FAILURE() << "a line through two points";
    } catch (const DepolarizationError& error) {
        EXPECT_EQ(DepolarizationErrorKind::TooFewPointsInRange, error.kind());
        EXPECT_EQ(2u, error.count());
        EXPECT_EQ(250.5, error.low_K());
    }
}

TEST(BucciPlotTest, WarnsOfFewPointsAndOfACurveCutShort) {
    BucciSettings settings = Settings();
    // Six points here are still enough for a line, so this gives a warning rather than an error.
    settings.from_K = 270;
    settings.to_K = 275;
    EXPECT_TRUE(Warns(BucciPlot(DebyeCurve({}), settings), BucciWarningKind::TooFewPoints));

    DebyeRecipe cut;
    // Ending at 288 K cuts the curve shortly after its maximum near 281 K, while current still
    // flows.
    cut.Tend = "288";
    EXPECT_TRUE(Warns(BucciPlot(DebyeCurve(cut), Settings()), BucciWarningKind::CurrentAtEnd));
}

}  // namespace
}  // namespace tsc::analysis
