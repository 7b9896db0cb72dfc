/*
 * Checks the depolarization charge analysis on curves of known charge from DebyeCurves.h: the
 * trapezoid integrals to the end and their noise factors, recovery of charge and polarization with
 * and without noise, the relaxation strength from the poling field, warnings when the current has
 * not died away at an end, and refusal of a negative charge. Settings fixes β at 2 K/min and sets
 * only the area.
 */
#include "analysis/dielectric/DepolarizationCharge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DebyeCurves.h"
#include "FitTolerance.h"
#include "analysis/dielectric/ChargeIntegral.h"
#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/methods/MethodError.h"

namespace tsc::analysis {
namespace {

using test::DebyeCharge;
using test::DebyeCurve;
using test::DebyeRecipe;
using test::WithinRelative;
using test::WithNoise;

PolarizationSettings Settings(double area_mm2 = 1) {
    PolarizationSettings settings;
    settings.heatingRate_K_per_min = 2;
    settings.area_mm2 = area_mm2;
    return settings;
}

TEST(ChargeIntegralTest, TrapezoidFromTheEndAndItsNoise) {
    const std::vector<double> T = {0, 1, 3};
    // With T = {0, 1, 3}: from the first point 1·1 + 1·2 = 3, from the second 2, from the last 0.
    EXPECT_EQ(IntegralToEnd(T, std::vector<double>{1, 1, 1}), (std::vector<double>{3, 2, 0}));
    // Trapezoids (0+2)/2·1 = 1 and (2+0)/2·2 = 2 give the same totals as a constant 1.
    EXPECT_EQ(IntegralToEnd(T, std::vector<double>{0, 2, 0}), (std::vector<double>{3, 2, 0}));
    // Each point takes half of each interval beside it: 0.5, 0.5 + 1, 1.
    EXPECT_EQ(TrapezoidWeights(T), (std::vector<double>{0.5, 1.5, 1}));
    // From 0: 0.5² + 1.5² + 1²; from 1: 1² + 1².
    EXPECT_EQ(IntegralToEndNoiseFactor(T), (std::vector<double>{3.5, 2, 0}));
}

TEST(DepolarizationChargeTest, RecoversTheChargeOfACleanAndANoisyRelaxation) {
    const DebyeRecipe recipe;
    const double truth = DebyeCharge(recipe);
    const PolarizationResult clean = Polarization(DebyeCurve(recipe), Settings(2));
    // The trapezoid on 1 K steps over a peak some 20 K wide.
    EXPECT_TRUE(WithinRelative(truth, clean.charge_C, 2e-3));
    // Polarization divides the charge by the settings' 2 mm² = 2e-6 m², not by the curve's own 1
    // mm², while the charge itself does not depend on the area.
    EXPECT_TRUE(WithinRelative(truth / 2e-6, clean.polarization_C_per_m2, 2e-3));
    EXPECT_TRUE(clean.warnings.empty());
    // Without voltage and thickness there is no field, so no strength.
    EXPECT_TRUE(std::isnan(clean.relaxationStrength));
    // The residual runs from the whole polarization at the first point down to zero at the last.
    EXPECT_DOUBLE_EQ(clean.residual_C_per_m2.front(), clean.polarization_C_per_m2);
    EXPECT_EQ(clean.residual_C_per_m2.back(), 0);

    for (const unsigned seed : {1u, 2u, 3u}) {
        const PolarizationResult noisy =
            Polarization(WithNoise(DebyeCurve(recipe), 0.01, seed), Settings());
        // 1 % noise on every point leaves the sum some 0.4 % uncertain.
        EXPECT_LT(std::fabs(noisy.charge_C - truth), 3 * noisy.charge_C_stderr) << seed;
        EXPECT_TRUE(WithinRelative(truth, noisy.charge_C, 0.01)) << seed;
        // The reported error is about 0.45 % of the charge, within 30 %.
        EXPECT_TRUE(WithinRelative(0.0045, noisy.charge_C_stderr / truth, 0.3)) << seed;
    }
}

TEST(DepolarizationChargeTest, RelaxationStrengthFromTheField) {
    PolarizationSettings settings = Settings(3);
    settings.voltage_V = 200;
    settings.thickness_mm = 0.05;
    const PolarizationResult result = Polarization(DebyeCurve({}), settings);
    // 200 V over 0.05 mm is 4e6 V/m; the strength is P/(ε0·E).
    const double field = 200 / 0.05e-3;
    EXPECT_DOUBLE_EQ(result.polarization_C_per_m2 / (kVacuumPermittivity * field),
                     result.relaxationStrength);
    EXPECT_DOUBLE_EQ(result.polarization_C_per_m2_stderr / (kVacuumPermittivity * field),
                     result.relaxationStrength_stderr);
}

TEST(DepolarizationChargeTest, WarnsOfEndsAboveTheBaseline) {
    DebyeRecipe cut;
    cut.Tend = "285";  // just past the maximum near 281 K
    const PolarizationResult ended = Polarization(DebyeCurve(cut), Settings());
    ASSERT_EQ(1u, ended.warnings.size());
    EXPECT_EQ(PolarizationWarningKind::CurrentAtEnd, ended.warnings[0].kind);
    // The warning sits at the curve's last temperature.
    EXPECT_EQ(285, ended.warnings[0].T_K);
    EXPECT_GT(ended.warnings[0].fraction, 0.5);

    DebyeRecipe late;
    // Starting at 270 K begins the curve on the rise of a peak near 281 K.
    late.To = "270";
    const PolarizationResult started = Polarization(DebyeCurve(late), Settings());
    ASSERT_EQ(1u, started.warnings.size());
    EXPECT_EQ(PolarizationWarningKind::CurrentAtStart, started.warnings[0].kind);
}

TEST(DepolarizationChargeTest, RefusesCurvesWithoutPositiveCharge) {
    MeasuredCurve negative = DebyeCurve({});
    for (double& I : negative.I)
        I = -I;
    EXPECT_THROW(Polarization(negative, Settings()), MethodError);
    // A few positive points of noise do not make a charge of the right sign.
    negative.I[5] = 1e-15;
    // The refusal must be a DepolarizationError carrying its kind and the negative charge; a run
    // without any throw is a failure.
    try {
        Polarization(negative, Settings());
        ADD_FAILURE() << "a negative charge was taken";
    } catch (const DepolarizationError& error) {
        EXPECT_EQ(DepolarizationErrorKind::ChargeNotPositive, error.kind());
        EXPECT_LT(error.charge_C(), 0);
    }
}

}  // namespace
}  // namespace tsc::analysis
