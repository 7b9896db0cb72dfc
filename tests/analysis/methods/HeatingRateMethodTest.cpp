/*
 * Tests the heating-rate analysis, which takes each peak's maximum temperature at several heating
 * rates and fits one line per peak to give E and V. The trap has E, V, N and b fixed: MaximumAt
 * gives its exact maximum at a rate, and CurveAt gives a sampled curve with seeded Gaussian noise,
 * whose maxima come from a fit or from smoothing. Results are compared with the trap, and the
 * warnings and refusals are checked by kind and by the counts each error carries.
 */
#include "analysis/methods/HeatingRateMethod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "FitTolerance.h"
#include "analysis/fitting/Fit.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/SmoothedCurve.h"
#include "analysis/models/PeakModels.h"

namespace tsc::analysis {
namespace {

using test::WithinRelative;

// One trap (E, V, N fixed) heated at several rates: its maximum moves up with β.
struct Trap {
    // The defaults are the trap the single-peak tests use; other tests override only E and log10V.
    double E_eV = 1, log10V = 11.5, log10N = 10, b = 1;
};

// Converts K/min to the model's K/s, starting at 300 K: 10 K/min gives 1/6 K/s.
PeakContext ContextAt(double heatingRate_K_per_min) {
    return {.T0 = 300, .heatingRate_K_per_s = heatingRate_K_per_min / 60};
}

// The model's own maximum, with no sampling or noise, so the line through these points is exact up
// to rounding.
double MaximumAt(const Trap& trap, double heatingRate_K_per_min) {
    return FindPeakMaximum({trap.E_eV, trap.log10V, trap.log10N, trap.b},
                           ContextAt(heatingRate_K_per_min))
        .Tm;
}

// A 1 K grid from 300 to 560 K, 261 points, wide enough for the maxima of these traps at the rates
// in kRates.
MeasuredCurve CurveAt(const Trap& trap, double heatingRate_K_per_min, double noise) {
    MeasuredCurve curve;
    for (double T = 300; T <= 560; T += 1)
        curve.T.push_back(T);
    curve.I = PeakCurve({trap.E_eV, trap.log10V, trap.log10N, trap.b},
                        ContextAt(heatingRate_K_per_min), curve.T);
    // The noise is scaled by the clean curve's maximum, taken before any noise is added.
    double top = 0;
    for (double I : curve.I)
        top = std::max(top, I);
    // Seeded from the rate, so each rate gets its own noise and every run gets the same: 20 K/min
    // seeds 20000.
    std::mt19937 random(static_cast<unsigned>(1000 * heatingRate_K_per_min));
    std::normal_distribution<double> gauss(0, noise * top);
    for (double& I : curve.I)
        I += gauss(random);
    return curve;
}

// Five rates spanning a factor of 20, which moves the maximum far enough for a well-determined
// slope.
const std::vector<double> kRates = {1, 2, 5, 10, 20};

// The exact maxima satisfy the line's equation: E and V come back to rounding.
TEST(HeatingRateMethod, ExactMaximaGiveBackTheTrap) {
    const Trap trap;
    std::vector<HeatingRateCurve> curves;
    for (double rate : kRates)
        curves.push_back({rate, {MaximumAt(trap, rate)}});
    const HeatingRateResult r = HeatingRateAnalysis(curves);
    ASSERT_EQ(1u, r.peaks.size());
    EXPECT_NEAR(trap.E_eV, r.peaks[0].E_eV, 1e-7);
    EXPECT_NEAR(trap.log10V, std::log10(r.peaks[0].V_per_s), 1e-5);
    EXPECT_LT(r.peaks[0].E_eV_stderr, 1e-6);
    EXPECT_TRUE(r.warnings.empty());
    // The rates come back in the order they were given.
    EXPECT_EQ(kRates, r.heatingRates_K_per_min);
}

// The maxima of fits to the curves, clean and with 0.5 % noise (seeded).
TEST(HeatingRateMethod, MaximaOfFitsGiveEWithinItsError) {
    const Trap trap;
    for (const double noise : {0.0, 0.005}) {
        SCOPED_TRACE(testing::Message() << "noise " << noise);
        std::vector<HeatingRateCurve> curves;
        for (double rate : kRates) {
            FitSettings settings;
            settings.heatingRate_K_per_min = rate;
            settings.peakCount = 1;
            const FitResult fit = FitCurve(CurveAt(trap, rate, noise), settings);
            ASSERT_EQ(1u, fit.peaks.size());
            curves.push_back({rate, {fit.peaks[0].Tm_K}});
        }
        const HeatingRatePeak p = HeatingRateAnalysis(curves).peaks[0];
        // The 1e-9 keeps the check passing when the deviation and the standard error are both at
        // rounding level, as with clean curves.
        EXPECT_LE(std::fabs(p.E_eV - trap.E_eV), 3 * p.E_eV_stderr + 1e-9);
        // V's error is a factor, so both sides are compared as natural logarithms.
        EXPECT_LE(std::fabs(std::log(p.V_per_s / std::pow(10, trap.log10V))),
                  3 * std::log(p.V_error_factor) + 1e-9);
        // Clean curves: the fit's maxima are exact to far better than this.
        if (noise == 0) {
            EXPECT_TRUE(WithinRelative(trap.E_eV, p.E_eV, 0.01));
        }
    }
}

// The maxima of the smoothed measured curves need no fit.
TEST(HeatingRateMethod, MeasuredMaximaOfNoisyCurves) {
    const Trap trap;
    std::vector<HeatingRateCurve> curves;
    for (double rate : kRates) {
        const std::vector<CurveMaximum> maxima =
            FindMaxima(SmoothCurve(CurveAt(trap, rate, 0.005)));
        // Smoothing must leave exactly one maximum per curve, or the rates would not pair up.
        ASSERT_EQ(1u, maxima.size()) << rate;
        curves.push_back({rate, {maxima[0].Tm_K}});
    }
    const HeatingRatePeak p = HeatingRateAnalysis(curves).peaks[0];
    EXPECT_LE(std::fabs(p.E_eV - trap.E_eV), 3 * p.E_eV_stderr);
    // The smoothed maxima are good to a fraction of a kelvin: E to a few per cent.
    EXPECT_TRUE(WithinRelative(trap.E_eV, p.E_eV, 0.05));
}

TEST(HeatingRateMethod, TwoPeaksEachGetTheirLine) {
    const Trap low{.E_eV = 0.8, .log10V = 9}, high{.E_eV = 1.2, .log10V = 12};
    std::vector<HeatingRateCurve> curves;
    for (double rate : kRates)
        curves.push_back({rate, {MaximumAt(low, rate), MaximumAt(high, rate)}});
    const HeatingRateResult r = HeatingRateAnalysis(curves);
    ASSERT_EQ(2u, r.peaks.size());
    EXPECT_NEAR(0.8, r.peaks[0].E_eV, 1e-7);
    EXPECT_NEAR(1.2, r.peaks[1].E_eV, 1e-7);
}

TEST(HeatingRateMethod, TwoRatesGiveValuesWithoutErrors) {
    const Trap trap;
    // With two points the line passes through both exactly, so no scatter is left to give errors,
    // and they come back NaN.
    const HeatingRateResult r =
        HeatingRateAnalysis({{2, {MaximumAt(trap, 2)}}, {5, {MaximumAt(trap, 5)}}});
    EXPECT_NEAR(trap.E_eV, r.peaks[0].E_eV, 1e-7);
    EXPECT_TRUE(std::isnan(r.peaks[0].E_eV_stderr));
    EXPECT_TRUE(std::isnan(r.peaks[0].V_per_s_stderr));
    ASSERT_EQ(1u, r.warnings.size());
    EXPECT_EQ(HeatingRateWarningKind::TwoRatesOnly, r.warnings[0].kind);
}

// Peaks matched wrongly (maxima falling as β rises) give E ≤ 0, which is said.
TEST(HeatingRateMethod, MaximaFallingWithRateAreFlagged) {
    // Maxima falling by 5 K per step as the rate rises give a slope of the wrong sign.
    const HeatingRateResult r = HeatingRateAnalysis({{1, {420}}, {2, {415}}, {5, {410}}});
    ASSERT_EQ(1u, r.warnings.size());
    EXPECT_EQ(HeatingRateWarningKind::MaximaFallWithRate, r.warnings[0].kind);
    // The peak index counts from zero.
    EXPECT_EQ(0u, r.warnings[0].peak);
}

TEST(HeatingRateMethod, RefusesCurvesItCannotUse) {
    const struct {
        const char* name;
        std::vector<HeatingRateCurve> curves;
        MethodErrorKind kind;
        // Checked against the error's count, expected and curve accessors; in the peak-count case
        // curve 1 has 2 maxima where 1 is expected.
        std::size_t count, expected, curve;
    } cases[] = {
        {"one curve", {{2, {400}}}, MethodErrorKind::TooFewCurves, 1, 2, 0},
        {"one rate", {{2, {400}}, {2, {401}}}, MethodErrorKind::TooFewRates, 1, 2, 0},
        {"no peaks", {{1, {}}, {2, {}}}, MethodErrorKind::NoMaximum, 0, 0, 0},
        {"peak counts", {{1, {400}}, {2, {405, 450}}}, MethodErrorKind::PeakCountsDiffer, 2, 1, 1},
        {"zero Tm", {{1, {400}}, {2, {0}}}, MethodErrorKind::NonPositiveMaximum, 0, 0, 1},
        // One file given at three rates: no line through one point.
        {"same maxima",
         {{1, {350, 400}}, {2, {352, 400}}, {5, {355, 400}}},
         MethodErrorKind::MaximaDoNotMove,
         1,
         0,
         0},
    };
    for (const auto& c : cases) {
        try {
            HeatingRateAnalysis(c.curves);
            // Reached only if no error is thrown, so a case that passes silently still fails.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const MethodError& error) {
            EXPECT_EQ(c.kind, error.kind()) << c.name;
            EXPECT_EQ(c.count, error.count()) << c.name;
            EXPECT_EQ(c.expected, error.expected()) << c.name;
            EXPECT_EQ(c.curve, error.curve()) << c.name;
        }
    }
}

}  // namespace
}  // namespace tsc::analysis
