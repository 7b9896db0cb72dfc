#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

#include "analysis/models/PeakModels.h"

// The distributed peak's quadrature against an adaptive integration of its
// defining integral, its limit of no width, and its derivatives.
namespace tsc::analysis {
namespace {

// 2 K/min from 200 K, currents of about one.
const PeakContext kContext{
    .T0 = 200, .heatingRate_K_per_s = 2.0 / 60, .area_m2 = 1e-6, .logScale = std::log(1e12)};

double Simpson(const std::function<double(double)>& f, double a, double b, double fa, double fm,
               double fb, double whole, double tolerance, int depth) {
    const double m = 0.5 * (a + b), lm = 0.5 * (a + m), rm = 0.5 * (m + b);
    const double flm = f(lm), frm = f(rm);
    const double left = (m - a) / 6 * (fa + 4 * flm + fm),
                 right = (b - m) / 6 * (fm + 4 * frm + fb);
    if (depth <= 0 || std::fabs(left + right - whole) <= 15 * tolerance)
        return left + right + (left + right - whole) / 15;
    return Simpson(f, a, m, fa, flm, fm, left, tolerance / 2, depth - 1) +
           Simpson(f, m, b, fm, frm, fb, right, tolerance / 2, depth - 1);
}

// ∫ g(E')·I_first(T; E') dE' over E' > 0, adaptively to `tolerance`, each
// level's integral from (near) 0 K.
double Reference(const PeakParameters& p, double T, double tolerance) {
    const double sigma = p.E_width_eV;
    PeakContext fromZero = kContext;
    fromZero.T0 = 1e-3 * kContext.T0;
    const auto f = [&](double E) {
        PeakParameters one = p;
        one.E_eV = E;
        one.E_width_eV = 0;
        const double z = (E - p.E_eV) / sigma;
        return std::exp(-0.5 * z * z) / (sigma * std::sqrt(2 * std::numbers::pi)) *
               FirstOrderPeak(one, fromZero).At(T).value;
    };
    const double a = std::max(1e-9, p.E_eV - 10 * sigma), b = p.E_eV + 10 * sigma;
    // In pieces a tenth of σ wide, so that no bump falls between the first samples.
    double sum = 0;
    const int pieces = 200;
    for (int i = 0; i < pieces; ++i) {
        const double lo = a + (b - a) * i / pieces, hi = a + (b - a) * (i + 1) / pieces;
        const double flo = f(lo), fm = f(0.5 * (lo + hi)), fhi = f(hi);
        sum += Simpson(f, lo, hi, flo, fm, fhi, (hi - lo) / 6 * (flo + 4 * fm + fhi),
                       tolerance / pieces, 40);
    }
    return sum;
}

// Every σ up to 0.3 eV, at energies whose distributions reach below 0 and far
// beyond the curve's end: within 1e-7 of the peak's maximum at every kelvin.
TEST(GaussianEnergyPeakTest, AgreesWithAdaptiveIntegration) {
    struct Case {
        double E, log10V, sigma;
    };
    const Case cases[] = {{1.0, 12, 0.01}, {1.0, 12, 0.05}, {1.0, 12, 0.1},
                          {1.0, 12, 0.2},  {1.0, 12, 0.3},  {0.5, 8, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigma);
        const PeakParameters p{
            .E_eV = c.E, .log10V = c.log10V, .log10N = 10, .E_width_eV = c.sigma};
        const GaussianEnergyPeak peak(p, kContext);
        std::vector<double> T;
        for (double t = 200; t <= 600; t += 2)
            T.push_back(t);
        std::vector<PeakValue> values(T.size());
        peak.At(T, values);
        double top = 0;
        for (const PeakValue& v : values)
            top = std::max(top, v.value);
        double worst = 0;
        for (std::size_t i = 0; i < T.size(); ++i)
            worst =
                std::max(worst, std::fabs(values[i].value - Reference(p, T[i], 1e-10 * top)) / top);
        std::printf("E %.2f eV, sigma %.2f eV: %zu nodes, largest error %.2e of the maximum\n", c.E,
                    c.sigma, peak.nodeCount(), worst);
        EXPECT_LT(worst, 1e-7);
    }
}

// No width is the first-order peak; a width of a nanoelectronvolt differs from
// it by nothing a double shows, and the slope by σ vanishes with σ.
TEST(GaussianEnergyPeakTest, NoWidthIsTheFirstOrderPeak) {
    PeakParameters p{.E_eV = 1.0, .log10V = 10, .log10N = 10};
    p.E_width_eV = 1e-9;
    const PeakParameters first{.E_eV = 1.0, .log10V = 10, .log10N = 10};
    const PeakMaximum top = FindPeakMaximum(first, kContext);
    for (double T : {top.Tm - 30, top.Tm - 10, top.Tm, top.Tm + 10, top.Tm + 20}) {
        const PeakValue a = GaussianEnergyPeak(p, kContext).At(T);
        const PeakValue b = FirstOrderPeak(first, kContext).At(T);
        // The level's integral from 0 K instead of T0: a factor 1 − 1e-13 here.
        EXPECT_NEAR(a.value, b.value, 1e-11 * top.Im) << T;
        EXPECT_NEAR(a.dE, b.dE, 1e-9 * std::fabs(b.dE)) << T;
        // ∂I/∂σ ≈ σ·∂²I/∂E², some 1e3·Im·σ.
        EXPECT_LT(std::fabs(a.dWidth), 1e-5 * top.Im) << T;
        EXPECT_EQ(EvaluatePeak(first, kContext, T).value, b.value);
    }
}

// Each exact derivative against a central difference, on the rise, at the top
// and on the tail.
TEST(GaussianEnergyPeakTest, DerivativesMatchDifferences) {
    const PeakParameters p{.E_eV = 1.0, .log10V = 12, .log10N = 10, .E_width_eV = 0.08};
    const double h = 1e-6;
    for (double T : {340.0, 390.0, 440.0}) {
        SCOPED_TRACE(T);
        const PeakValue v = GaussianEnergyPeak(p, kContext).At(T);
        const auto at = [&](auto change) {
            PeakParameters q = p;
            change(q, h);
            const double up = GaussianEnergyPeak(q, kContext).At(T).value;
            change(q, -2 * h);
            return (up - GaussianEnergyPeak(q, kContext).At(T).value) / (2 * h);
        };
        EXPECT_NEAR(v.dE, at([](PeakParameters& q, double d) { q.E_eV += d; }),
                    1e-5 * std::fabs(v.dE));
        EXPECT_NEAR(v.dLog10V, at([](PeakParameters& q, double d) { q.log10V += d; }),
                    1e-5 * std::fabs(v.dLog10V) + 1e-9);
        EXPECT_NEAR(v.dLog10N, at([](PeakParameters& q, double d) { q.log10N += d; }),
                    1e-5 * std::fabs(v.dLog10N));
        EXPECT_NEAR(v.dWidth, at([](PeakParameters& q, double d) { q.E_width_eV += d; }),
                    1e-5 * std::fabs(v.dWidth) + 1e-9);
    }
}

}  // namespace
}  // namespace tsc::analysis
