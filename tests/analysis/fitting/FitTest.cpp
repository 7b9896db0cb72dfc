#include "analysis/fitting/Fit.h"

#include "analysis/fitting/CurveFitProblem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "FitTolerance.h"
#include "SyntheticCurve.h"

namespace tsc::analysis {
namespace {

using test::CurveRecipe;
using test::KnownPeak;
using test::WithinRelative;

struct RecoveryCase {
    const char* name;
    PeakOrder order;
    BackgroundKind background;
    CurveRecipe recipe;
};

// Curves of known peaks fitted from nothing but the number of peaks, the
// heating rate and the model: every peak's E, Tm, N (and b) come back.
class FitRecoveryTest : public testing::TestWithParam<RecoveryCase> {};

TEST_P(FitRecoveryTest, RecoversThePeaks) {
    const RecoveryCase& c = GetParam();
    const MeasuredCurve curve = test::MakeCurve(c.recipe);
    FitSettings settings;
    settings.heatingRate_K_per_min = c.recipe.heatingRate_K_per_min;
    settings.peakCount = static_cast<int>(c.recipe.peaks.size());
    settings.order = c.order;
    settings.background = c.background;
    const FitResult r = FitCurve(curve, settings);

    const bool noisy = c.recipe.noise > 0;
    ASSERT_EQ(c.recipe.peaks.size(), r.peaks.size());
    EXPECT_TRUE(r.converged);
    // Noise-free curves are fitted to their last digits; the bar is the one the
    // program must meet on published reference curves.
    if (!noisy) {
        EXPECT_LT(r.fom_percent, 0.05);
    }
    for (std::size_t k = 0; k < r.peaks.size(); ++k) {
        const KnownPeak& known = c.recipe.peaks[k];
        const PeakResult& found = r.peaks[k];
        SCOPED_TRACE(testing::Message() << "peak " << k + 1 << " of E " << known.E_eV);
        if (noisy) {
            // Within four standard errors, and those errors not absurdly wide.
            EXPECT_LE(std::fabs(found.E_eV - known.E_eV), 4 * found.E_eV_stderr);
            EXPECT_LT(found.E_eV_stderr, 0.05 * known.E_eV);
            EXPECT_NEAR(known.Tm_K, found.Tm_K, 1.5);
        } else {
            EXPECT_TRUE(WithinRelative(known.E_eV, found.E_eV, 1e-4));
            EXPECT_NEAR(known.Tm_K, found.Tm_K, c.order == PeakOrder::First ? 0.01 : 1.0);
            EXPECT_TRUE(WithinRelative(std::pow(10.0, known.log10N), found.N_per_cm2, 1e-3));
            if (c.order == PeakOrder::General) {
                EXPECT_NEAR(known.b, found.b, 1e-3);
            }
        }
        EXPECT_EQ(c.order == PeakOrder::Second  ? 2.0
                  : c.order == PeakOrder::First ? 1.0
                                                : found.b,
                  found.b);
    }
}

CurveRecipe Recipe(std::vector<KnownPeak> peaks, double noise = 0) {
    CurveRecipe r;
    r.peaks = std::move(peaks);
    r.noise = noise;
    return r;
}

CurveRecipe TscRecipe() {
    CurveRecipe r = Recipe({{0.8, 360, 13}});
    r.T0 = 200;
    r.Tend = 420;
    r.heatingRate_K_per_min = 2;
    return r;
}

CurveRecipe WithBackground(CurveRecipe r, double constant, double slope, double expFactor = 0,
                           double expScale = 1) {
    r.backgroundConstant = constant;
    r.backgroundSlope = slope;
    r.backgroundExpFactor = expFactor;
    r.backgroundExpScale = expScale;
    return r;
}

const RecoveryCase kRecoveryCases[] = {
    {"OneFirstOrderTscPeak", PeakOrder::First, BackgroundKind::None, TscRecipe()},
    {"FourOverlappingGlowPeaks", PeakOrder::First, BackgroundKind::None,
     Recipe({{1.0, 400, 10}, {1.3, 430, 10.1}, {1.6, 460, 10.2}, {2.0, 490, 10.3}})},
    {"FivePeaksOnExponentialBackground", PeakOrder::First, BackgroundKind::Exponential,
     WithBackground(
         Recipe(
             {{0.9, 380, 10}, {1.1, 420, 10}, {1.3, 460, 10.2}, {1.5, 500, 10}, {1.7, 540, 10.1}}),
         0.01, 0, 0.1 * std::exp(-650.0 / 40), 40)},
    {"TwoSecondOrderPeaksOnConstant", PeakOrder::Second, BackgroundKind::Constant,
     WithBackground(Recipe({{1.1, 420, 10, 2}, {1.4, 470, 10.2, 2}}), 0.02, 0)},
    {"ThreeGeneralOrderPeaksOnLine", PeakOrder::General, BackgroundKind::Linear,
     WithBackground(Recipe({{1.0, 400, 10, 1.3}, {1.2, 450, 10.1, 1.7}, {1.5, 510, 10, 2.3}}), 0.01,
                    5e-5)},
    {"NoisyGeneralOrderPeak", PeakOrder::General, BackgroundKind::None,
     Recipe({{1.2, 430, 10, 1.5}}, 0.01)},
    {"NoisyFirstOrderPeaksOnLine", PeakOrder::First, BackgroundKind::Linear,
     WithBackground(Recipe({{1.0, 400, 10}, {1.3, 440, 10.1}, {1.6, 490, 10.2}}, 0.005), 0.01,
                    2e-5)},
    {"NoisySecondOrderPeaks", PeakOrder::Second, BackgroundKind::None,
     Recipe({{1.0, 410, 10, 2}, {1.5, 470, 10.2, 2}}, 0.01)},
};

INSTANTIATE_TEST_SUITE_P(Curves, FitRecoveryTest, testing::ValuesIn(kRecoveryCases),
                         [](const testing::TestParamInfo<RecoveryCase>& info) {
                             return std::string(info.param.name);
                         });

// The figures of the fit agree with its curves: fitted + residual = measured,
// the components and the background make up the fitted curve, and FOM, R² and
// reduced χ² follow from the residuals.
TEST(FitTest, FiguresAgreeWithTheCurves) {
    CurveRecipe recipe = WithBackground(Recipe({{1.0, 400, 10}, {1.3, 440, 10.1}}, 0.01), 0.02, 0);
    const MeasuredCurve curve = test::MakeCurve(recipe);
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    settings.peakCount = 2;
    settings.background = BackgroundKind::Constant;
    const FitResult r = FitCurve(curve, settings);

    ASSERT_EQ(curve.size(), r.points);
    ASSERT_EQ(2u, r.components.size());
    ASSERT_EQ(1u, r.background.values.size());
    // Sums of terms of the curve's size may round by a few units of its top.
    const double rounding = 1e-14 * *std::max_element(curve.I.begin(), curve.I.end());
    double absolute = 0, squares = 0;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_NEAR(curve.I[i], r.fitted[i] + r.residual[i], rounding);
        EXPECT_NEAR(r.fitted[i], r.components[0][i] + r.components[1][i] + r.background.values[0],
                    rounding);
        absolute += std::fabs(r.residual[i]);
        squares += r.residual[i] * r.residual[i];
    }
    const double sum = std::accumulate(curve.I.begin(), curve.I.end(), 0.0);
    EXPECT_DOUBLE_EQ(100 * absolute / sum, r.fom_percent);
    // Reduced χ² is in units of the curve's maximum squared: 2 × 3 + 1 parameters.
    const double top = *std::max_element(curve.I.begin(), curve.I.end());
    EXPECT_TRUE(
        WithinRelative(squares / (curve.size() - 7) / (top * top), r.reduced_chi_squared, 1e-13));
    EXPECT_GT(r.r_squared, 0.99);
    EXPECT_LT(r.peaks[0].Tm_K, r.peaks[1].Tm_K);
    EXPECT_GT(r.background.stderrs[0], 0);
    EXPECT_GT(r.seconds, 0);
    EXPECT_GT(r.iterations, 0);
}

// A first-order curve computed by the simulator itself gives back the E, V and
// N typed into it (its trapezoid rule, here with 4000 subintervals, differs from
// the exact integral by parts in a million).
TEST(FitTest, RecoversTheSimulatorsParameters) {
    const MeasuredCurve curve =
        test::SimulatorCurve({"1", "0.8", "1e8", "2", "4000", "1e13", "200", "400"});

    FitSettings settings;
    settings.heatingRate_K_per_min = 2;
    settings.area_mm2 = 1;
    settings.peakCount = 1;
    const FitResult r = FitCurve(curve, settings);
    ASSERT_EQ(1u, r.peaks.size());
    EXPECT_TRUE(WithinRelative(0.8, r.peaks[0].E_eV, 1e-4));
    EXPECT_TRUE(WithinRelative(1e8, r.peaks[0].V_per_s, 1e-2));
    EXPECT_TRUE(WithinRelative(1e13, r.peaks[0].N_per_cm2, 1e-3));
}

// The unit of the currents is the user's: counts, amperes or anything scaled;
// N takes up the scale and nothing else changes. Where N itself leaves a
// double's range (currents of 1e300, an area of 1e-300 mm²), the peak is the
// same and the result says that N overflowed; the peak once started at
// nothing there and the fit ended on the background alone.
TEST(FitTest, AnyScaleOfTheCurrents) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.2, 430, 10}}));
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    settings.peakCount = 1;
    const FitResult reference = FitCurve(curve, settings);
    const struct {
        double scale, area_mm2;
    } cases[] = {{1e-300, 1}, {1e-250, 1}, {1e250, 1}, {1e300, 1}, {1, 1e-300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.area_mm2);
        MeasuredCurve scaled = curve;
        for (double& I : scaled.I)
            I *= c.scale;
        FitSettings asked = settings;
        asked.area_mm2 = c.area_mm2;
        const FitResult r = FitCurve(scaled, asked);
        ASSERT_EQ(1u, r.peaks.size());
        // Both fits end at the exact answer to about ten digits.
        EXPECT_TRUE(WithinRelative(reference.peaks[0].E_eV, r.peaks[0].E_eV, 1e-9));
        EXPECT_TRUE(WithinRelative(reference.peaks[0].Im * c.scale, r.peaks[0].Im, 1e-6));
        EXPECT_NEAR(reference.fom_percent, r.fom_percent, 1e-6);
        const double N = reference.peaks[0].N_per_cm2 * c.scale / c.area_mm2;
        const bool overflow = std::any_of(r.warnings.begin(), r.warnings.end(), [](auto& w) {
            return w.kind == FitWarning::Kind::Overflow;
        });
        if (std::isfinite(N)) {
            EXPECT_TRUE(WithinRelative(N, r.peaks[0].N_per_cm2, 1e-6));
            EXPECT_FALSE(overflow);
        } else {
            EXPECT_TRUE(overflow);
        }
    }
}

TEST(FitTest, ChoosesTheNumberOfPeaks) {
    struct Case {
        CurveRecipe recipe;
        std::size_t peaks;
    };
    const Case cases[] = {
        {Recipe({{1.0, 400, 10}, {1.3, 440, 10.1}, {1.6, 490, 10.2}}, 0.005), 3},
        {Recipe({{1.0, 400, 10}, {1.3, 430, 10.1}, {1.6, 460, 10.2}, {2.0, 490, 10.3}}), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peaks);
        FitSettings settings;
        settings.heatingRate_K_per_min = 60;
        const FitResult r = FitCurve(test::MakeCurve(c.recipe), settings);
        EXPECT_EQ(c.peaks, r.peaks.size());
    }
}

// The user's starting points replace the search; E may be left to the curve.
TEST(FitTest, StartsFromTheUsersPoints) {
    const CurveRecipe recipe = Recipe({{1.0, 400, 10}, {1.6, 460, 10.2}});
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    settings.starts = {{395, 0}, {465, 1.4}};
    const FitResult r = FitCurve(test::MakeCurve(recipe), settings);
    ASSERT_EQ(2u, r.peaks.size());
    EXPECT_TRUE(WithinRelative(1.0, r.peaks[0].E_eV, 1e-4));
    EXPECT_TRUE(WithinRelative(1.6, r.peaks[1].E_eV, 1e-4));
}

// A held energy stays exactly at its start and has no error; the rest still fits.
TEST(FitTest, HoldsTheEnergyWhenAsked) {
    const CurveRecipe recipe = Recipe({{1.2, 430, 10}}, 0.002);
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    settings.starts = {{430, 1.25}};
    settings.fixE = true;
    const FitResult r = FitCurve(test::MakeCurve(recipe), settings);
    ASSERT_EQ(1u, r.peaks.size());
    EXPECT_EQ(1.25, r.peaks[0].E_eV);
    EXPECT_EQ(0, r.peaks[0].E_eV_stderr);
    EXPECT_NEAR(430, r.peaks[0].Tm_K, 1.0);
    EXPECT_GT(r.peaks[0].V_per_s_stderr, 0);
}

// Two peaks started at one place stay one peak twice: their parameters are not
// determined, so they get no standard errors (NaN), and nothing is printed.
TEST(FitTest, NoErrorsForParametersTheCurveDoesNotDetermine) {
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    settings.starts = {{430, 1.2}, {430, 1.2}};
    testing::internal::CaptureStderr();
    const FitResult r = FitCurve(test::MakeCurve(Recipe({{1.2, 430, 10}})), settings);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ASSERT_EQ(2u, r.peaks.size());
    EXPECT_TRUE(std::isnan(r.peaks[0].E_eV_stderr));
    EXPECT_LT(r.fom_percent, 0.05);

    // A held energy is still reported as held, not as unknown.
    settings.fixE = true;
    const FitResult held = FitCurve(test::MakeCurve(Recipe({{1.2, 430, 10}})), settings);
    ASSERT_EQ(2u, held.peaks.size());
    EXPECT_EQ(0, held.peaks[0].E_eV_stderr);
    EXPECT_TRUE(std::isnan(held.peaks[0].N_per_cm2_stderr));
}

// A start may lie on either end of the measured range: both ends are the curve's.
TEST(FitTest, StartsAtEitherEndOfTheCurveAreTaken) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.0, 400, 10}}));
    for (double Tm : {curve.T.front(), curve.T.back()}) {
        SCOPED_TRACE(Tm);
        FitSettings settings;
        settings.heatingRate_K_per_min = 60;
        settings.starts = {{Tm, 1.0}};
        EXPECT_NO_THROW(FitCurve(curve, settings));
    }
}

TEST(FitTest, StopsWhenCancelled) {
    const std::atomic<bool> cancel{true};
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    EXPECT_THROW(FitCurve(test::MakeCurve(Recipe({{1.0, 400, 10}})), settings, &cancel),
                 FitCancelled);
}

// Within one solve, the request is seen between iterations, from the first on.
TEST(FitTest, OneSolveStopsWhenCancelled) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.0, 400, 10}}));
    // In the fit's scale: currents of order one.
    FitData data{
        .T = curve.T, .y = curve.I, .w = {}, .context = {.T0 = 300, .heatingRate_K_per_s = 1}};
    const double top = *std::max_element(data.y.begin(), data.y.end());
    for (double& y : data.y)
        y /= top;
    data.context.logScale = -std::log(top);
    const BackgroundModel none(BackgroundKind::None, 300, 650);
    CurveParameters start{.peaks = {{1.1, 11, 10, 1}}, .background = {}};
    const std::atomic<bool> cancel{true};
    EXPECT_THROW(SolveCurve(data, none, {}, start, &cancel), FitCancelled);
    EXPECT_EQ(1.1, start.peaks[0].E_eV);  // not a step taken
}

// A first-order peak is a general-order one with b → 1, so the general order
// fitted to the same count with the same background never ends clearly above
// the first order (b reaches 1, the first order itself). Regression: on
// a peak whose high side falls off faster than the model can follow, the
// automatic background's simpler forms were reached only from the general
// peaks, which stalled with b at its lower end above the first order's residual.
TEST(FitTest, GeneralOrderNotAboveFirstOrderOfTheSameCount) {
    CurveRecipe recipe = Recipe({{1.5, 495, 10}});
    recipe.T0 = 445;
    recipe.Tend = 515;
    recipe.step = 2.5;
    MeasuredCurve curve = test::MakeCurve(recipe);
    // Cut off 8 K past the maximum.
    for (std::size_t i = 0; i < curve.size(); ++i)
        if (curve.T[i] > 503)
            curve.I[i] *= std::exp(-(curve.T[i] - 503) / 3);
    FitSettings settings;
    settings.heatingRate_K_per_min = 60;
    settings.peakCount = 1;
    const FitResult first = FitCurve(curve, settings);
    settings.order = PeakOrder::General;
    const FitResult general = FitCurve(curve, settings);

    auto residualSquares = [](const FitResult& r) {
        return std::inner_product(r.residual.begin(), r.residual.end(), r.residual.begin(), 0.0);
    };
    ASSERT_EQ(first.peaks.size(), general.peaks.size());
    ASSERT_EQ(first.background.kind, general.background.kind);
    EXPECT_LE(residualSquares(general), 1.01 * residualSquares(first))
        << "FOM first " << first.fom_percent << " %, general " << general.fom_percent << " %";
}

// What cannot be fitted is refused with the kind of fault and the facts a
// sentence needs (FitMessagesTest checks the sentences).
TEST(FitTest, RefusesWhatCannotBeFitted) {
    const MeasuredCurve good = test::MakeCurve(Recipe({{1.0, 400, 10}}));
    using Kind = FitError::Kind;
    struct Case {
        const char* name;
        Kind kind;
        std::size_t index, count, needed;
        int peaks;
        double value;
        void (*spoil)(MeasuredCurve&, FitSettings&);
    };
    const Case cases[] = {
        {"four points", Kind::TooFewPoints, 0, 4, 5, 0, 0,
         [](MeasuredCurve& c, FitSettings&) {
             c.T.resize(4);
             c.I.resize(4);
         }},
        {"seven points for a general-order peak", Kind::TooFewPoints, 0, 7, 8, 1, 0,
         [](MeasuredCurve& c, FitSettings& s) {
             c.T.resize(7);
             c.I.resize(7);
             s.order = PeakOrder::General;
             s.background = BackgroundKind::Exponential;
         }},
        {"negative currents", Kind::NoPositiveCurrent, 0, 0, 0, 0, 0,
         [](MeasuredCurve& c, FitSettings&) {
             for (double& I : c.I)
                 I = -I;
         }},
        {"all-zero currents", Kind::CurrentsAllZero, 0, 0, 0, 0, 0,
         [](MeasuredCurve& c, FitSettings&) {
             for (double& I : c.I)
                 I = 0;
         }},
        {"T below 0 K", Kind::TemperatureNotPositive, 1, 0, 0, 0, 0,
         [](MeasuredCurve& c, FitSettings&) { c.T[0] = -1; }},
        {"T not rising", Kind::TemperatureNotRising, 3, 0, 0, 0, 0,
         [](MeasuredCurve& c, FitSettings&) { c.T[2] = c.T[1]; }},
        {"NaN current", Kind::PointNotFinite, 6, 0, 0, 0, 0,
         [](MeasuredCurve& c, FitSettings&) { c.I[5] = NAN; }},
        {"zero heating rate", Kind::HeatingRateInvalid, 0, 0, 0, 0, 0,
         [](MeasuredCurve&, FitSettings& s) { s.heatingRate_K_per_min = 0; }},
        {"negative area", Kind::AreaInvalid, 0, 0, 0, 0, 0,
         [](MeasuredCurve&, FitSettings& s) { s.area_mm2 = -1; }},
        {"14 peaks", Kind::PeakCountInvalid, 0, 14, 13, 0, 0,
         [](MeasuredCurve&, FitSettings& s) { s.peakCount = 14; }},
        {"2 peaks, 1 start", Kind::StartsDoNotMatch, 0, 1, 0, 2, 0,
         [](MeasuredCurve&, FitSettings& s) {
             s.peakCount = 2;
             s.starts = {{400, 1}};
         }},
        {"start beyond the curve", Kind::StartOutsideCurve, 0, 0, 0, 0, 700,
         [](MeasuredCurve&, FitSettings& s) {
             s.starts = {{700, 1}};
         }},
        {"start energy out of range", Kind::StartEnergyOutsideRange, 0, 0, 0, 0, 7,
         [](MeasuredCurve&, FitSettings& s) {
             s.starts = {{400, 7}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredCurve curve = good;
        FitSettings settings;
        settings.heatingRate_K_per_min = 60;
        settings.peakCount = 1;
        c.spoil(curve, settings);
        try {
            FitCurve(curve, settings);
            ADD_FAILURE() << "no FitError";
        } catch (const FitError& e) {
            EXPECT_EQ(c.kind, e.kind());
            EXPECT_EQ(c.index, e.index);
            EXPECT_EQ(c.count, e.count);
            EXPECT_EQ(c.needed, e.needed);
            EXPECT_EQ(c.peaks, e.peaks);
            EXPECT_EQ(c.value, e.value);
            if (c.kind == Kind::StartOutsideCurve) {
                EXPECT_EQ(curve.T.front(), e.low);
                EXPECT_EQ(curve.T.back(), e.high);
            }
            if (c.kind == Kind::StartEnergyOutsideRange) {
                EXPECT_EQ(settings.energy_eV.low, e.low);
                EXPECT_EQ(settings.energy_eV.high, e.high);
            }
        }
    }
}

}  // namespace
}  // namespace tsc::analysis
