/*
 * Checks DebyePermittivity and its two scans against independent results: a closed form for one
 * sharp relaxation, a fine Simpson average for a Gaussian spread of E, and the fixed area under
 * the loss over ln ω. ClosedForm is both the first test's reference and BruteForceAverage's
 * integrand. Within1e9 asks for a relative agreement of 1e-9; its floor of 1e-300 on the scale
 * means an expected zero needs an essentially exact zero.
 */
#include "analysis/dielectric/DebyePermittivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestSupport.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {
namespace {

// The closed form as a textbook writes it, in complex arithmetic.
std::pair<double, double> ClosedForm(const DebyeRelaxation& r, double f, double T) {
    const double omegaTau =
        2 * std::numbers::pi * f * r.tau0_s * std::exp(r.E_eV / (kBoltzmann_eV * T));
    // ε' = ε∞ + Δε/(1+ω²τ²) and ε'' = Δε·ωτ/(1+ω²τ²), with τ = τ0·exp(E/kT).
    const double denominator = 1 + omegaTau * omegaTau;
    return {r.epsInf + r.strength / denominator, r.strength * omegaTau / denominator};
}

::testing::AssertionResult Within1e9(double expected, double actual) {
    if (std::fabs(actual - expected) <= 1e-9 * std::max(std::fabs(expected), 1e-300))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << test::Describe(expected) << ", got " << test::Describe(actual);
}

TEST(DebyePermittivityTest, OneRelaxationIsTheClosedForm) {
    const DebyeRelaxation r{
        .E_eV = 0.5, .tau0_s = 1e-10, .strength = 2, .epsInf = 3, .width_eV = 0};
    // At ωτ = 1 the loss peaks at Δε/2 and ε' is halfway.
    const double tau300 = 1e-10 * std::exp(0.5 / (kBoltzmann_eV * 300));
    // f = 1/(2πτ) makes ωτ = 1, so ε' = 3 + 2/2 = 4 and ε'' = 2·1/2 = 1.
    const PermittivityPoint top = DebyePermittivity(r, 1 / (2 * std::numbers::pi * tau300), 300);
    EXPECT_TRUE(Within1e9(4, top.epsReal));
    EXPECT_TRUE(Within1e9(1, top.epsImag));
    struct Case {
        double f, T;
    };
    // Frequencies over fifteen decades and temperatures from 100 to 500 K.
    for (const Case c : {Case{1e-3, 300}, Case{1, 150}, Case{1e6, 300}, Case{50, 250},
                         Case{1e9, 500}, Case{1e-6, 100}}) {
        const auto [real, imag] = ClosedForm(r, c.f, c.T);
        const PermittivityPoint p = DebyePermittivity(r, c.f, c.T);
        EXPECT_TRUE(Within1e9(real, p.epsReal)) << c.f << " Hz, " << c.T << " K";
        EXPECT_TRUE(Within1e9(imag, p.epsImag)) << c.f << " Hz, " << c.T << " K";
    }
    // E/kT far beyond an exponential's range still gives the frozen limit.
    const PermittivityPoint frozen = DebyePermittivity(
        {.E_eV = 5, .tau0_s = 1e-13, .strength = 2, .epsInf = 3, .width_eV = 0}, 1, 10);
    // Exact equality, not a tolerance: at 5 eV and 10 K, E/kT is near 5800, so the frozen limit
    // must come out as exactly ε∞ and zero loss.
    EXPECT_EQ(3, frozen.epsReal);
    EXPECT_EQ(0, frozen.epsImag);
}

// The average over the Gaussian of E by a plain composite Simpson rule on a
// grid far finer than the relaxation's own step.
std::pair<double, double> BruteForceAverage(const DebyeRelaxation& r, double f, double T) {
    // An even step count, as composite Simpson needs; ±12σ leaves the Gaussian's tails negligible.
    const int steps = 200000;
    const double span = 12 * r.width_eV, h = 2 * span / steps;
    double real = 0, imag = 0;
    for (int i = 0; i <= steps; ++i) {
        const double E = r.E_eV - span + i * h;
        // Simpson weights 1, 4, 2, …, 4, 1 times h/3, with odd i taking 4, times the normalized
        // Gaussian density of E.
        const double weight = (i == 0 || i == steps ? 1 : (i % 2 ? 4 : 2)) * h / 3 *
                              std::exp(-0.5 * std::pow((E - r.E_eV) / r.width_eV, 2)) /
                              (r.width_eV * std::sqrt(2 * std::numbers::pi));
        DebyeRelaxation one = r;
        one.E_eV = E;
        one.width_eV = 0;
        const auto [re, im] = ClosedForm(one, f, T);
        // Summing ε' − ε∞ keeps the weights' slight departure from a sum of one off ε∞, which is
        // added once at the end.
        real += weight * (re - r.epsInf);
        imag += weight * im;
    }
    return {r.epsInf + real, imag};
}

TEST(DebyePermittivityTest, AGaussianSpreadOfEIsAveragedAccurately) {
    // From nearly sharp to very broad spreads of E.
    for (const double width : {0.001, 0.05, 0.3}) {
        const DebyeRelaxation r{
            .E_eV = 0.6, .tau0_s = 1e-12, .strength = 5, .epsInf = 2.5, .width_eV = width};
        for (const double f : {1e-3, 1.0, 1e4}) {
            const auto [real, imag] = BruteForceAverage(r, f, 250);
            const PermittivityPoint p = DebyePermittivity(r, f, 250);
            EXPECT_TRUE(Within1e9(real, p.epsReal)) << width << " eV, " << f << " Hz";
            EXPECT_TRUE(Within1e9(imag, p.epsImag)) << width << " eV, " << f << " Hz";
        }
    }
}

TEST(DebyePermittivityTest, TheLossOverLogFrequencyIsHalfPiStrengthWhateverTheSpread) {
    // ∫ε'' d(ln ω) = (π/2)·Δε for any distribution of relaxation times.
    for (const double width : {0.0, 0.1}) {
        const DebyeRelaxation r{
            .E_eV = 0.6, .tau0_s = 1e-12, .strength = 5, .epsInf = 2.5, .width_eV = width};
        const std::vector<PermittivityPoint> points =
            PermittivityAgainstFrequency(r, 300, 1e-12, 1e20, 3201);
        double area = 0;
        // Trapezoids in ln f; ln ω differs only by the constant ln 2π, so the steps are the same.
        for (std::size_t i = 1; i < points.size(); ++i)
            area += 0.5 * (points[i].epsImag + points[i - 1].epsImag) *
                    std::log(points[i].f_Hz / points[i - 1].f_Hz);
        // (π/2)·5 ≈ 7.854.
        EXPECT_NEAR(std::numbers::pi / 2 * 5, area, 1e-6) << width;
    }
}

TEST(DebyePermittivityTest, ScansKeepTheirEndsExactly) {
    const DebyeRelaxation r{
        .E_eV = 0.6, .tau0_s = 1e-12, .strength = 5, .epsInf = 2.5, .width_eV = 0};
    // Ten points over nine decades, one per decade: index 3 is 1e-3·10³ = 1 Hz, compared within
    // 1e-9 since the log step need not land on it exactly, while both ends must be exact.
    const std::vector<PermittivityPoint> byF = PermittivityAgainstFrequency(r, 300, 1e-3, 1e6, 10);
    ASSERT_EQ(10u, byF.size());
    EXPECT_EQ(1e-3, byF.front().f_Hz);
    EXPECT_EQ(1e6, byF.back().f_Hz);
    EXPECT_TRUE(Within1e9(1, byF[3].f_Hz));
    const std::vector<PermittivityPoint> byT =
        PermittivityAgainstTemperature(r, 1, 150.1, 250.3, 7);
    ASSERT_EQ(7u, byT.size());
    EXPECT_EQ(150.1, byT.front().T_K);
    EXPECT_EQ(250.3, byT.back().T_K);
    // A temperature scan keeps the given frequency at every point.
    for (const PermittivityPoint& p : byT)
        EXPECT_EQ(1, p.f_Hz);
}

}  // namespace
}  // namespace tsc::analysis
