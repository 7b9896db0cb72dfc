#include "analysis/dielectric/DipoleUnits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DielectricCurves.h"
#include "FitTolerance.h"
#include "analysis/fitting/Fit.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {
namespace {

TEST(DipoleUnits, ReadsVAndNAsTau0AndPolarization) {
    PeakResult peak;
    peak.V_per_s = 1e12;
    peak.V_per_s_stderr = 1e11;
    peak.N_per_cm2 = 1e10;
    peak.N_per_cm2_stderr = 2e8;
    peak.correlation_E_V = 0.99;
    const DipolePeak dipole = DipoleUnitsOf(peak);
    EXPECT_DOUBLE_EQ(dipole.tau0_s, 1e-12);
    EXPECT_DOUBLE_EQ(dipole.tau0_s_stderr, 1e-13);
    EXPECT_DOUBLE_EQ(dipole.lnTau0_stderr, 0.1);
    EXPECT_DOUBLE_EQ(dipole.correlation_E_lnTau0, -0.99);
    // q·N with N per m²: 1.607e-19 C × 1e14 m⁻².
    EXPECT_DOUBLE_EQ(dipole.P0_C_per_m2, kChargeFactor * 1e14);
    EXPECT_DOUBLE_EQ(dipole.P0_C_per_m2_stderr, kChargeFactor * 2e12);
}

// The fit of a Debye peak the simulator made, read as a relaxation: τ0 comes
// back, and P0 is the charge per area the curve itself holds, (1/β)∫I dT / S.
TEST(DipoleUnits, PolarizationOfAFittedPeakIsItsChargePerArea) {
    const test::DebyeRelaxation relaxation{0.9, 1e-11, 3e9};
    const double rate = 2, area_mm2 = 20;
    MeasuredCurve curve = test::SimulatedDebyeCurve(relaxation, rate, 200, 380, 2000, area_mm2);
    test::AddNoise(curve, 0.005, 3);

    FitSettings settings;
    settings.heatingRate_K_per_min = rate;
    settings.area_mm2 = area_mm2;
    settings.peakCount = 1;
    settings.kind = PeakKind::Dipole;
    settings.frequency_per_s = kDipoleFrequencyRange;
    settings.usualFrequency_per_s = kDipoleUsualFrequencyRange;
    const FitResult fit = FitCurve(curve, settings);
    ASSERT_EQ(fit.peaks.size(), 1u);
    const DipolePeak dipole = DipoleUnitsOf(fit.peaks.front());

    double charge = 0;  // trapezoids over the measured points, β in K/s
    for (std::size_t i = 0; i + 1 < curve.size(); ++i)
        charge += 0.5 * (curve.I[i] + curve.I[i + 1]) * (curve.T[i + 1] - curve.T[i]) / (rate / 60);
    const double measuredP0 = charge / (area_mm2 * 1e-6);

    // 0.5 % noise: the polarization within a per cent, and within its errors' reach.
    EXPECT_TRUE(
        test::WithinRelative(kChargeFactor * 1e4 * relaxation.N_per_cm2, dipole.P0_C_per_m2, 0.01));
    EXPECT_TRUE(test::WithinRelative(measuredP0, dipole.P0_C_per_m2, 0.01));
    EXPECT_LT(std::fabs(dipole.lnTau0 - std::log(relaxation.tau0_s)), 4 * dipole.lnTau0_stderr);
}

}  // namespace
}  // namespace tsc::analysis
