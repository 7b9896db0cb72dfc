#include "analysis/methods/InitialRise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FitTolerance.h"
#include "SyntheticCurve.h"
#include "analysis/methods/MethodError.h"

namespace tsc::analysis {
namespace {

using test::CurveRecipe;
using test::KnownPeak;
using test::WithinRelative;

bool Warns(const InitialRiseResult& r, InitialRiseWarningKind kind) {
    return std::any_of(r.warnings.begin(), r.warnings.end(),
                       [&](const InitialRiseWarning& w) { return w.kind == kind; });
}

struct IsolatedCase {
    const char* name;
    KnownPeak peak;
    double T0;
    double step;
    double noise;
    double tolerance;  // relative, on E
};

// Isolated peaks of either order: the rise gives E, and nothing is flagged.
TEST(InitialRise, IsolatedPeaksGiveE) {
    const IsolatedCase cases[] = {
        // Clean: the range reaches down many decades, where no charge has left yet.
        {"first order", {1.0, 420, 10}, 300, 1, 0, 0.01},
        {"second order", {1.0, 420, 10, 2}, 300, 1, 0, 0.01},
        // A broad peak: the curve must start low enough for its rise.
        {"low energy", {0.6, 360, 10}, 200, 1, 0, 0.01},
        // Noise of 0.5 % of Im: the range starts at 2.5 %, E to a few per cent.
        {"first order, noisy", {1.0, 420, 10}, 300, 1, 0.005, 0.03},
        // Clean but coarse: the noise, taken from the points' scatter about local
        // quadratics, must not count the quadratics' misfit at the sharp top
        // and cut the rise short.
        {"first order, 4 K steps", {1.0, 420, 10}, 300, 4, 0, 0.01},
    };
    for (const IsolatedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CurveRecipe recipe{.peaks = {c.peak}, .T0 = c.T0, .step = c.step, .noise = c.noise};
        const InitialRiseResult r = InitialRise(test::MakeCurve(recipe), {});
        EXPECT_TRUE(WithinRelative(c.peak.E_eV, r.E_eV, c.tolerance));
        EXPECT_LE(std::fabs(r.E_eV - c.peak.E_eV), 4 * r.E_eV_stderr + 0.01 * c.peak.E_eV);
        EXPECT_NEAR(c.peak.Tm_K, r.Tm_K, 1.5);  // the general order's V puts Tm within a kelvin
        EXPECT_LT(r.T_to_K, r.Tm_K);
        EXPECT_GE(r.points, 5u);
        EXPECT_TRUE(r.warnings.empty()) << r.warnings.size() << " warnings, first of kind "
                                        << static_cast<int>(r.warnings[0].kind);
        ASSERT_EQ(4u, r.cuts.size());
        EXPECT_EQ(0.05, r.cuts[0].upTo);
    }
}

// The range ends at the last point below the cut, whose next point is above it.
TEST(InitialRise, RangeEndsAtTheCut) {
    const MeasuredCurve curve = test::MakeCurve({.peaks = {{1.0, 420, 10}}});
    for (const double upTo : {0.05, 0.15, 0.3}) {
        InitialRiseSettings settings;
        settings.upTo = upTo;
        const InitialRiseResult r = InitialRise(curve, settings);
        const auto last = std::find(curve.T.begin(), curve.T.end(), r.T_to_K) - curve.T.begin();
        EXPECT_LE(curve.I[last], upTo * r.Im) << upTo;
        EXPECT_GT(curve.I[last + 1], upTo * r.Im) << upTo;
        EXPECT_EQ(r.T_to_K - r.T_from_K + 1, static_cast<double>(r.points)) << upTo;
    }
}

// A lower peak whose tail lies under the rise of the one asked for.
TEST(InitialRise, OverlappedPeakIsFlagged) {
    const struct {
        const char* name;
        std::vector<KnownPeak> peaks;
    } cases[] = {
        // Two maxima; between them the curve stays above the cut.
        {"valley", {{0.8, 385, 10.3}, {1.2, 430, 10}}},
        // The lower peak makes the whole rise, with no maximum of its own: E
        // comes out near its 0.9 eV at every cut.
        {"shoulder", {{0.9, 405, 9.7}, {1.2, 430, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InitialRiseSettings settings;
        settings.peakTm_K = 430;
        const InitialRiseResult r = InitialRise(test::MakeCurve({.peaks = c.peaks}), settings);
        EXPECT_NEAR(430, r.Tm_K, 4);
        EXPECT_TRUE(Warns(r, InitialRiseWarningKind::OverlappingPeak));
    }
}

TEST(InitialRise, ShortRangeIsFlagged) {
    // 5 K steps and 1 % noise: from 5 % to 15 % of Im lie three points or so.
    const CurveRecipe recipe{.peaks = {{1.0, 420, 10}}, .step = 5, .noise = 0.01};
    const InitialRiseResult r = InitialRise(test::MakeCurve(recipe), {});
    EXPECT_LT(r.points, 5u);
    ASSERT_TRUE(Warns(r, InitialRiseWarningKind::TooFewPoints));
}

TEST(InitialRise, CurvesWithoutAPeakAreRefused) {
    MeasuredCurve rising{"rising", {300, 301, 302, 303, 304, 305}, {1, 2, 3, 4, 5, 6}};
    MeasuredCurve tiny{"tiny", {300, 301, 302}, {1, 2, 1}};
    EXPECT_THROW(InitialRise(rising, {}), MethodError);
    EXPECT_THROW(InitialRise(tiny, {}), MethodError);
}

}  // namespace
}  // namespace tsc::analysis
