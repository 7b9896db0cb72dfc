/*
 * Checks that CurveFitView turns one curve of a global fit into a single-curve FitResult. The
 * trap's shared energy, frequency, flags, warnings and convergence come from the global result. N,
 * Tm, Im, figure of merit, fitted values and R² come from the chosen curve. An index outside the
 * curves throws.
 */
#include "analysis/global/GlobalCurveView.h"

#include <gtest/gtest.h>

namespace tsc::analysis {
namespace {

// Two curves of one trap, the second at twice the rate.
GlobalFitResult TwoCurves() {
    GlobalFitResult result;
    result.settings.heatingRate_K_per_min = 1;
    PeakResult peak;
    peak.E_eV = 0.9;
    peak.E_eV_stderr = 0.01;
    peak.V_per_s = 1e10;
    peak.flags = {PeakFlag::EnergyUndetermined};
    result.peaks = {peak};
    result.converged = true;
    result.warnings = {FitWarning{FitWarning::Kind::SomeErrorsUnknown}};
    // Every per-curve figure is scaled by the rate, so each expectation shows which curve's value
    // came through.
    for (double rate : {1.0, 2.0}) {
        GlobalCurveResult curve;
        curve.source = rate == 1 ? "a.csv" : "b.csv";
        curve.heatingRate_K_per_min = rate;
        curve.N_per_cm2 = {1e12 * rate};
        curve.N_per_cm2_stderr = {1e10 * rate};
        curve.Tm_K = {340 + 5 * rate};
        curve.Im = {1e-12 * rate};
        curve.fom_percent = rate;
        curve.points = 3;
        curve.T = {300, 340, 380};
        curve.measured = {1, 3, 2};
        // The first curve fits exactly; the second misses the middle point of {1, 3, 2} by 1, so
        // its residual sum is 1 against a spread of 2 about the mean 2.
        curve.fitted = rate == 1 ? curve.measured : std::vector<double>{1, 2, 2};
        curve.residual = {0, 3 - curve.fitted[1], 0};
        curve.components = {curve.fitted};
        result.curves.push_back(curve);
    }
    return result;
}

TEST(CurveFitView, TheSharedTrapWithTheChosenCurvesOwnFigures) {
    const GlobalFitResult result = TwoCurves();
    const FitResult view = CurveFitView(result, 1);
    EXPECT_EQ(view.source, "b.csv");
    EXPECT_EQ(view.settings.heatingRate_K_per_min, 2);
    ASSERT_EQ(view.peaks.size(), 1u);
    EXPECT_EQ(view.peaks[0].E_eV, 0.9);
    EXPECT_EQ(view.peaks[0].E_eV_stderr, 0.01);
    EXPECT_EQ(view.peaks[0].flags, result.peaks[0].flags);
    EXPECT_EQ(view.peaks[0].N_per_cm2, 2e12);
    EXPECT_EQ(view.peaks[0].N_per_cm2_stderr, 2e10);
    // 340 + 5·2 from the second curve, not the first curve's 345.
    EXPECT_EQ(view.peaks[0].Tm_K, 350);
    EXPECT_EQ(view.peaks[0].Im, 2e-12);
    EXPECT_EQ(view.fom_percent, 2);
    EXPECT_EQ(view.fitted, result.curves[1].fitted);
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0].kind, FitWarning::Kind::SomeErrorsUnknown);
    EXPECT_TRUE(view.converged);
    // 1 − Σ(y − f)² / Σ(y − ȳ)² = 1 − 1/2 on the second curve; 1 on the first.
    EXPECT_DOUBLE_EQ(view.r_squared, 0.5);
    EXPECT_DOUBLE_EQ(CurveFitView(result, 0).r_squared, 1);
}

TEST(CurveFitView, ACurveOutsideTheResultIsAnError) {
    // Index 2 equals the number of curves, one past the last.
    EXPECT_THROW(CurveFitView(TwoCurves(), 2), std::out_of_range);
}

}  // namespace
}  // namespace tsc::analysis
