#include "analysis/dielectric/ThermalWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DielectricCurves.h"
#include "FitTolerance.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {
namespace {

using test::DebyeRelaxation;
using Kind = ThermalWindowWarningKind;

constexpr double kRate_K_per_min = 2;

bool Warns(const ThermalWindowResult& r, Kind kind) {
    return std::any_of(r.warnings.begin(), r.warnings.end(),
                       [&](const ThermalWindowWarning& w) { return w.kind == kind; });
}

// A window's elementary peak as the simulator makes it, from 50 K below its
// maximum to 30 K above, with 1 % noise.
MeasuredCurve WindowCurve(const DebyeRelaxation& r, unsigned seed, double noise = 0.01) {
    const double Tm = std::round(test::MaximumOf(r.E_eV, 1 / r.tau0_s, kRate_K_per_min));
    MeasuredCurve curve = test::SimulatedDebyeCurve(r, kRate_K_per_min, Tm - 50, Tm + 30);
    test::AddNoise(curve, noise, seed);
    return curve;
}

// Relaxations on ln τ0 = ln τc − E/(k·Tc).
std::vector<DebyeRelaxation> Compensating(double Tc_K, double tauc_s, double E_from, double E_step,
                                          int count) {
    std::vector<DebyeRelaxation> relaxations;
    for (int i = 0; i < count; ++i) {
        const double E = E_from + E_step * i;
        relaxations.push_back({E, tauc_s * std::exp(-E / (kBoltzmann_eV * Tc_K)), 1e10});
    }
    return relaxations;
}

ThermalWindowResult Analysed(const std::vector<DebyeRelaxation>& relaxations, double noise = 0.01) {
    std::vector<ThermalWindow> windows;
    for (std::size_t i = 0; i < relaxations.size(); ++i)
        windows.push_back(AnalyseThermalWindow(WindowCurve(relaxations[i], 100 + i, noise),
                                               std::nullopt, {kRate_K_per_min, 1}));
    return GatherThermalWindows(std::move(windows));
}

// Eight windows across a glass transition's α peak, E from 1.0 to 2.4 eV with
// τ0 from 2.5e-15 down to 6e-35 s: every window's E and τ0 come back, and so
// do Tc and τc.
TEST(ThermalWindows, EightCompensatingWindowsGiveTcAndTauc) {
    const double Tc = 400, tauc = 1e-2;
    const std::vector<DebyeRelaxation> relaxations = Compensating(Tc, tauc, 1.0, 0.2, 8);
    const ThermalWindowResult result = Analysed(relaxations);

    ASSERT_EQ(result.windows.size(), 8u);
    for (std::size_t i = 0; i < relaxations.size(); ++i) {
        const ThermalWindow& w = result.windows[i];
        SCOPED_TRACE(i);
        // 1 % noise on a peak of some 60 points: E within a per cent, τ0 within its errors' reach.
        EXPECT_TRUE(test::WithinRelative(relaxations[i].E_eV, w.E_eV, 0.01));
        EXPECT_LT(std::fabs(w.dipole.lnTau0 - std::log(relaxations[i].tau0_s)),
                  4 * w.dipole.lnTau0_stderr + 0.05);
        ASSERT_TRUE(w.bucci);
        EXPECT_TRUE(test::WithinRelative(relaxations[i].E_eV, w.bucci->E_eV, 0.03));
    }
    ASSERT_TRUE(result.compensation);
    const CompensationLine& line = *result.compensation;
    std::printf("Tc %.3f ± %.3f K, tauc %.4g ± %.3g s, r2 %.6f, chi2 %.3g / %zu (limit %.3g)\n",
                line.Tc_K, line.Tc_K_stderr, line.tauc_s, line.tauc_s_stderr, line.r_squared,
                line.chi_squared, line.degrees_of_freedom, line.chi_squared_limit);
    EXPECT_LT(std::fabs(line.Tc_K - Tc), 3);
    EXPECT_LT(std::fabs(std::log(line.tauc_s / tauc)), std::log(3.0));
    EXPECT_GT(line.r_squared, 0.999);
    EXPECT_FALSE(Warns(result, Kind::NotCompensating));
    EXPECT_FALSE(Warns(result, Kind::BucciDisagrees));
    EXPECT_FALSE(Warns(result, Kind::TwoMaxima));
    EXPECT_FALSE(Warns(result, Kind::PoorFit));
    // The map: one line per window, meeting at Tc within the range.
    ASSERT_EQ(result.map.size(), 8u);
    EXPECT_LE(result.map.front().T_K[0], line.Tc_K);
    EXPECT_GE(result.map.front().T_K[1], line.Tc_K);
}

// Exact windows lie on their line to what their numbers resolve: they
// compensate, each fit describes its peak. Their errors once came from
// residuals of almost nothing, and the simulator's last digits then read as
// thousands of χ² about the line.
TEST(ThermalWindows, ExactWindowsCompensateWithoutWarning) {
    for (const int count : {3, 5}) {
        SCOPED_TRACE(count);
        const ThermalWindowResult result = Analysed(Compensating(400, 1e-2, 1.0, 0.2, count), 0);
        ASSERT_TRUE(result.compensation);
        EXPECT_LT(std::fabs(result.compensation->Tc_K - 400), 0.01);
        EXPECT_TRUE(result.warnings.empty());
    }
}

// Windows whose τ0 stray from the line by e^±2, ten times their errors: the
// line is still drawn, but said not to be a compensation.
TEST(ThermalWindows, StrayWindowsDoNotCompensate) {
    std::vector<DebyeRelaxation> relaxations = Compensating(400, 1e-2, 1.0, 0.2, 5);
    const double strays[] = {2, -2, 2, -2, 2};
    for (std::size_t i = 0; i < relaxations.size(); ++i)
        relaxations[i].tau0_s *= std::exp(strays[i]);
    const ThermalWindowResult result = Analysed(relaxations);
    ASSERT_TRUE(result.compensation);
    EXPECT_GT(result.compensation->chi_squared, result.compensation->chi_squared_limit);
    EXPECT_TRUE(Warns(result, Kind::NotCompensating));
}

// A curve with two relaxations 25 K apart is no elementary window; a peak
// below its polarization temperature is not that window's; two windows draw
// no compensation line.
TEST(ThermalWindows, WindowsThatAreNotElementaryAreSaid) {
    const DebyeRelaxation low{1.0, 2.5e-15, 1e10}, high{1.4, 2.75e-20, 1e10};
    MeasuredCurve both = test::SimulatedDebyeCurve(low, kRate_K_per_min, 250, 360);
    const MeasuredCurve second = test::SimulatedDebyeCurve(high, kRate_K_per_min, 250, 360);
    for (std::size_t i = 0; i < both.size(); ++i)
        both.I[i] += second.I[i];
    test::AddNoise(both, 0.005, 9);
    std::vector<ThermalWindow> windows;
    windows.push_back(AnalyseThermalWindow(both, std::nullopt, {kRate_K_per_min, 1}));
    const MeasuredCurve single = WindowCurve(low, 10);
    windows.push_back(AnalyseThermalWindow(single, 330.0, {kRate_K_per_min, 1}));
    const ThermalWindowResult result = GatherThermalWindows(std::move(windows));

    const auto about = [&](std::size_t window, Kind kind) {
        return std::any_of(
            result.warnings.begin(), result.warnings.end(),
            [&](const ThermalWindowWarning& w) { return w.window == window && w.kind == kind; });
    };
    EXPECT_TRUE(about(0, Kind::TwoMaxima));
    EXPECT_TRUE(about(0, Kind::PoorFit));
    EXPECT_FALSE(about(1, Kind::TwoMaxima) || about(1, Kind::PoorFit));
    EXPECT_TRUE(about(1, Kind::MaximumBelowPolarization));
    EXPECT_TRUE(Warns(result, Kind::TooFewWindows));
    EXPECT_FALSE(result.compensation);
    EXPECT_EQ(result.map.size(), 2u);
}

// A broad peak of a Gaussian distribution of E (1.0 eV, σ 0.06 eV) fitted as
// one Debye relaxation gives an E far too small; the window says that it is
// not elementary. Its Bucci line, one straight line through a curved plot,
// lands as low and so cannot tell; the plot's own curvature does.
TEST(ThermalWindows, DistributedPeakIsNoElementaryWindow) {
    MeasuredCurve sum;
    for (int j = 0; j < 21; ++j) {
        const double z = -3 + 0.3 * j;
        const DebyeRelaxation part{1.0 + 0.06 * z, 1e-15, 1e10 * std::exp(-0.5 * z * z)};
        const MeasuredCurve c = test::SimulatedDebyeCurve(part, kRate_K_per_min, 200, 380, 600);
        if (sum.T.empty())
            sum = c;
        else
            for (std::size_t i = 0; i < c.size(); ++i)
                sum.I[i] += c.I[i];
    }
    test::AddNoise(sum, 0.005, 4);
    std::vector<ThermalWindow> windows;
    windows.push_back(AnalyseThermalWindow(sum, std::nullopt, {kRate_K_per_min, 1}));
    EXPECT_LT(windows.front().E_eV, 0.5);
    const ThermalWindowResult result = GatherThermalWindows(std::move(windows));
    EXPECT_TRUE(Warns(result, Kind::PoorFit));
    ASSERT_TRUE(result.windows.front().bucci);
    const std::vector<BucciWarning>& plot = result.windows.front().bucci->warnings;
    EXPECT_TRUE(std::any_of(plot.begin(), plot.end(), [](const BucciWarning& w) {
        return w.kind == BucciWarningKind::Curved;
    }));
}

// The Bucci line disagrees with the fit only when the two are further apart
// than three of their combined errors and than 2 % of E.
TEST(ThermalWindows, BucciDisagreesBeyondErrorsAndFraction) {
    const ThermalWindow window = AnalyseThermalWindow(WindowCurve({1.4, 1e-20, 1e10}, 7),
                                                      std::nullopt, {kRate_K_per_min, 1});
    ASSERT_TRUE(window.bucci);
    const struct {
        double apart_eV;
        double stderr_eV;
        bool disagrees;
    } cases[] = {
        {0, 0.001 * window.E_eV, false},
        {0.03 * window.E_eV, 0.02 * window.E_eV, false},  // within three errors
        {0.015 * window.E_eV, 0, false},                  // within 2 %
        {0.03 * window.E_eV, 0.001 * window.E_eV, true},
        {-0.05 * window.E_eV, 0.001 * window.E_eV, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apart_eV);
        ThermalWindow moved = window;
        moved.E_eV_stderr = 0.001 * window.E_eV;
        moved.bucci->E_eV = window.E_eV + c.apart_eV;
        moved.bucci->E_eV_stderr = c.stderr_eV;
        EXPECT_EQ(Warns(GatherThermalWindows({moved}), Kind::BucciDisagrees), c.disagrees);
    }
}

}  // namespace
}  // namespace tsc::analysis
