#include "analysis/methods/PeakShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FitTolerance.h"
#include "SyntheticCurve.h"

namespace tsc::analysis {
namespace {

using test::CurveRecipe;
using test::KnownPeak;
using test::WithinRelative;

bool Warns(const PeakShapeResult& r, PeakShapeWarningKind kind) {
    return std::any_of(r.warnings.begin(), r.warnings.end(),
                       [&](const PeakShapeWarning& w) { return w.kind == kind; });
}

TEST(OrderFromSymmetry, HeaderExamples) {
    EXPECT_DOUBLE_EQ(1, OrderFromSymmetry(0.4189));
    EXPECT_DOUBLE_EQ(2, OrderFromSymmetry(0.5188));
    EXPECT_DOUBLE_EQ(1, OrderFromSymmetry(0.40));  // within the margin: clamped
    EXPECT_DOUBLE_EQ(3, OrderFromSymmetry(0.59));
    EXPECT_TRUE(std::isnan(OrderFromSymmetry(0.30)));
    EXPECT_TRUE(std::isnan(OrderFromSymmetry(0.70)));
    EXPECT_TRUE(std::isnan(OrderFromSymmetry(std::nan(""))));
    // Halfway between the table's 1.0 (0.4189) and 1.1 (0.4329).
    EXPECT_NEAR(1.05, OrderFromSymmetry(0.4259), 1e-12);
}

struct ShapeCase {
    const char* name;
    KnownPeak peak;
    double T0;
    double noise;
    double mu_g, b;
    double energyTolerance;  // relative
};

TEST(PeakShape, IsolatedPeaksGiveOrderAndE) {
    const ShapeCase cases[] = {
        // Chen's expressions hold to about 1 % on clean peaks with E/kTm near 30
        // (at 0.6 eV and 360 K, E/kTm = 19, E from δ is 5 % high).
        {"first order", {1.0, 420, 10}, 300, 0, 0.42, 1, 0.03},
        {"first order, lower E", {0.8, 380, 10}, 250, 0, 0.42, 1, 0.03},
        {"second order", {1.0, 420, 10, 2}, 300, 0, 0.52, 2, 0.03},
        // 0.5 % noise moves the half-intensity points by a fraction of a kelvin.
        {"first order, noisy", {1.0, 420, 10}, 300, 0.005, 0.42, 1, 0.03},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PeakShapeResult r = PeakShape(
            test::MakeCurve({.peaks = {c.peak}, .T0 = c.T0, .noise = c.noise}), std::nullopt);
        EXPECT_NEAR(c.peak.Tm_K, r.Tm_K, 1.5);  // the general order's V puts Tm within a kelvin
        EXPECT_LT(r.T1_K, r.Tm_K);
        EXPECT_GT(r.T2_K, r.Tm_K);
        EXPECT_NEAR(c.mu_g, r.mu_g, c.noise > 0 ? 0.02 : 0.01);
        EXPECT_NEAR(c.b, r.b, c.noise > 0 ? 0.3 : 0.1);
        EXPECT_TRUE(WithinRelative(c.peak.E_eV, r.E_tau_eV, c.energyTolerance));
        EXPECT_TRUE(WithinRelative(c.peak.E_eV, r.E_delta_eV, c.energyTolerance));
        EXPECT_TRUE(WithinRelative(c.peak.E_eV, r.E_omega_eV, c.energyTolerance));
        EXPECT_TRUE(r.warnings.empty());
    }
}

// The data end before the peak has fallen to half: T2 and μg are unknown, and
// E from τ assumes the first order.
TEST(PeakShape, PeakCutOffByTheDataEnd) {
    const PeakShapeResult r =
        PeakShape(test::MakeCurve({.peaks = {{1.0, 420, 10}}, .Tend = 428}), std::nullopt);
    EXPECT_TRUE(std::isnan(r.T2_K));
    EXPECT_TRUE(std::isnan(r.mu_g));
    EXPECT_TRUE(std::isnan(r.b));
    EXPECT_TRUE(std::isnan(r.E_omega_eV));
    EXPECT_TRUE(WithinRelative(1.0, r.E_tau_eV, 0.03));
    EXPECT_TRUE(Warns(r, PeakShapeWarningKind::HalfMaximumNotReached));
    EXPECT_TRUE(Warns(r, PeakShapeWarningKind::FirstOrderAssumed));
    EXPECT_EQ(PeakSide::High, r.warnings[0].side);
    EXPECT_TRUE(std::isnan(r.warnings[0].T_K));
}

TEST(PeakShape, NeighboursAreFlagged) {
    const struct {
        const char* name;
        std::vector<KnownPeak> peaks;
        double peak;
        PeakShapeWarningKind kind;
    } cases[] = {
        // Between the two maxima the curve stays above half the higher one.
        {"two maxima",
         {{1.0, 400, 10}, {1.0, 435, 10}},
         400,
         PeakShapeWarningKind::HalfMaximumNotReached},
        // The second peak makes no maximum of its own, only a shoulder.
        {"shoulder",
         {{1.0, 400, 10}, {1.0, 425, 10}},
         400,
         PeakShapeWarningKind::ShoulderWithinHalfWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PeakShapeResult r = PeakShape(test::MakeCurve({.peaks = c.peaks}), c.peak);
        EXPECT_NEAR(c.peak, r.Tm_K, 5);
        EXPECT_TRUE(Warns(r, c.kind));
    }
}

}  // namespace
}  // namespace tsc::analysis
