#include "analysis/dielectric/PartialHeating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "DielectricCurves.h"
#include "FitTolerance.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {
namespace {

using test::DebyeRelaxation;

constexpr double kRate_K_per_min = 2;
constexpr double kTo = 220, kTend = 480;

// The fraction of a relaxation's polarization left after heating from To to
// Tstop at β and cooling back at β: exp(−(2/β)∫ dT/τ(T)), by Simpson's rule
// over 0.01 K steps.
double LeftAfter(const DebyeRelaxation& r, double Tstop) {
    const double beta = kRate_K_per_min / 60;
    const auto rate = [&](double T) { return std::exp(-r.E_eV / (kBoltzmann_eV * T)) / r.tau0_s; };
    const int steps = static_cast<int>(std::round((Tstop - kTo) / 0.01)) & ~1;
    const double h = (Tstop - kTo) / steps;
    double sum = rate(kTo) + rate(Tstop);
    for (int i = 1; i < steps; ++i)
        sum += (i % 2 ? 4 : 2) * rate(kTo + i * h);
    return std::exp(-2 * (sum * h / 3) / beta);
}

// A Gaussian distribution of E (mean E0, width σ, one τ0) as 25 relaxations
// over ±3σ, each the simulator's own curve.
struct Distribution {
    std::vector<DebyeRelaxation> parts;
    std::vector<MeasuredCurve> curves;  // each at the full N of its part
};

Distribution Gaussian(double E0, double sigma, double tau0) {
    Distribution d;
    const int count = sigma > 0 ? 25 : 1;
    double total = 0;
    for (int j = 0; j < count; ++j) {
        const double z = count > 1 ? -3 + 6.0 * j / (count - 1) : 0;
        total += std::exp(-0.5 * z * z);
    }
    for (int j = 0; j < count; ++j) {
        const double z = count > 1 ? -3 + 6.0 * j / (count - 1) : 0;
        const DebyeRelaxation part{E0 + z * sigma, tau0, 1e10 * std::exp(-0.5 * z * z) / total};
        d.parts.push_back(part);
        d.curves.push_back(test::SimulatedDebyeCurve(part, kRate_K_per_min, kTo, kTend, 600));
    }
    return d;
}

// The curve measured from To after heating to Tstop and cooling: the current
// is proportional to the polarization, so each part's curve scales by what is
// left of it.
MeasuredCurve AfterPartialHeating(const Distribution& d, double Tstop, unsigned seed) {
    MeasuredCurve curve = d.curves.front();
    std::fill(curve.I.begin(), curve.I.end(), 0.0);
    for (std::size_t j = 0; j < d.parts.size(); ++j) {
        const double left = LeftAfter(d.parts[j], Tstop);
        for (std::size_t i = 0; i < curve.size(); ++i)
            curve.I[i] += left * d.curves[j].I[i];
    }
    // Currents read to 0.1 % of the peak, as TSC electrometers do.
    test::AddNoise(curve, 0.001, seed);
    return curve;
}

PartialHeatingResult Measured(const Distribution& d, const std::vector<double>& stops) {
    std::vector<PartialHeatingCurve> curves;
    for (std::size_t s = 0; s < stops.size(); ++s)
        curves.push_back(
            AnalysePartialHeatingCurve(AfterPartialHeating(d, stops[s], 7 + s), stops[s]));
    return GatherPartialHeating(std::move(curves));
}

// A distribution of E about 1.0 eV (σ 0.05 eV, τ0 1e-12 s), heated to six stop
// temperatures across its peak: each initial rise finds the shallowest part
// left, so E climbs through the distribution.
TEST(PartialHeating, DistributionMakesERiseWithTstop) {
    const double E0 = 1.0, sigma = 0.05;
    const Distribution d = Gaussian(E0, sigma, 1e-12);
    const std::vector<double> stops = {300, 310, 320, 330, 340, 350};
    const PartialHeatingResult result = Measured(d, stops);

    ASSERT_EQ(result.curves.size(), stops.size());
    for (std::size_t s = 0; s < stops.size(); ++s) {
        const PartialHeatingCurve& c = result.curves[s];
        std::printf("Tstop %.0f K: Tm %.2f K, E %.4f ± %.4f eV\n", c.Tstop_K, c.rise.Tm_K,
                    c.rise.E_eV, c.rise.E_eV_stderr);
        // The parts span E0 ± 3σ; the first curve's rise is that of the
        // shallowest ones, within its error.
        EXPECT_GT(c.rise.E_eV, E0 - 3 * sigma - 3 * c.rise.E_eV_stderr);
        EXPECT_LT(c.rise.E_eV, E0 + 3 * sigma);
        EXPECT_GT(c.rise.Tm_K, c.Tstop_K);
        if (s > 0) {
            EXPECT_GT(c.rise.E_eV, result.curves[s - 1].rise.E_eV);
            EXPECT_GT(c.rise.Tm_K, result.curves[s - 1].rise.Tm_K);
        }
    }
    EXPECT_EQ(result.trend.kind, EnergyTrendKind::Rising);
    EXPECT_TRUE(result.warnings.empty());
}

// One relaxation: whatever is left after each stop has the same E, and the
// trend says so.
TEST(PartialHeating, SingleRelaxationKeepsEFlat) {
    const Distribution d = Gaussian(1.0, 0.0, 1e-12);
    const PartialHeatingResult result = Measured(d, {300, 315, 330, 345});
    // The initial rise up to 15 % of Im reads a first-order peak some 2 % low:
    // by then a little of the charge has gone.
    for (const PartialHeatingCurve& c : result.curves)
        EXPECT_TRUE(test::WithinRelative(1.0, c.rise.E_eV, 0.03)) << c.Tstop_K;
    EXPECT_EQ(result.trend.kind, EnergyTrendKind::Flat);
}

TEST(PartialHeating, StopsOutOfOrderOrAboveTheMaximumAreSaid) {
    const Distribution d = Gaussian(1.0, 0.0, 1e-12);
    std::vector<PartialHeatingCurve> curves;
    curves.push_back(AnalysePartialHeatingCurve(AfterPartialHeating(d, 320, 1), 320));
    curves.push_back(AnalysePartialHeatingCurve(AfterPartialHeating(d, 300, 2), 300));
    // Tstop typed in °C as if in K would lie far above the curve's maximum.
    curves.push_back(AnalysePartialHeatingCurve(AfterPartialHeating(d, 330, 3), 603.15));
    const PartialHeatingResult result = GatherPartialHeating(std::move(curves));
    std::vector<std::pair<PartialHeatingWarningKind, std::size_t>> said;
    for (const PartialHeatingWarning& w : result.warnings)
        if (w.kind != PartialHeatingWarningKind::InitialRise)
            said.push_back({w.kind, w.curve});
    const std::vector<std::pair<PartialHeatingWarningKind, std::size_t>> expected = {
        {PartialHeatingWarningKind::StopsNotRising, 1},
        {PartialHeatingWarningKind::StopAboveMaximum, 2}};
    EXPECT_EQ(said, expected);
}

}  // namespace
}  // namespace tsc::analysis
