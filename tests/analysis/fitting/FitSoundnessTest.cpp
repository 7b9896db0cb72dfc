#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FitTolerance.h"
#include "SyntheticCurve.h"
#include "analysis/fitting/Fit.h"

// What a fit reports must be physically meaningful, or say why not: no dead,
// bounded, outside or twin peak passes as an ordinary one, the numbers stay
// finite, and the richer model never ends worse than the simpler one.
namespace tsc::analysis {
namespace {

using test::CurveRecipe;
using test::KnownPeak;

CurveRecipe Recipe(std::vector<KnownPeak> peaks, double noise = 0) {
    CurveRecipe r;
    r.peaks = std::move(peaks);
    r.noise = noise;
    return r;
}

FitSettings Settings(std::optional<int> peaks = std::nullopt) {
    FitSettings s;
    s.heatingRate_K_per_min = 60;
    s.peakCount = peaks;
    return s;
}

bool HasWarning(const FitResult& r, FitWarning::Kind kind) {
    return std::any_of(r.warnings.begin(), r.warnings.end(),
                       [kind](const FitWarning& w) { return w.kind == kind; });
}

// Every flagged peak is named in a warning: nothing doubtful passes silently.
void ExpectEveryFlagWarned(const FitResult& r) {
    for (std::size_t k = 0; k < r.peaks.size(); ++k)
        for (PeakFlag f : r.peaks[k].flags) {
            if (f == PeakFlag::ErrorsUnknown) {
                EXPECT_TRUE(HasWarning(r, FitWarning::Kind::SomeErrorsUnknown));
                continue;
            }
            EXPECT_TRUE(std::any_of(r.warnings.begin(), r.warnings.end(),
                                    [&](const FitWarning& w) {
                                        return w.kind == FitWarning::Kind::PeakFlagged &&
                                               w.peak == static_cast<int>(k + 1) && w.flag == f;
                                    }))
                << "peak " << k + 1 << " flag " << static_cast<int>(f);
        }
}

// A curve that is only a rising background (thermal radiation) has no peak:
// the fit says so instead of placing a peak far beyond the data.
TEST(FitSoundnessTest, ABackgroundAloneHasNoPeak) {
    CurveRecipe r = Recipe({}, 0.01);
    r.backgroundConstant = 0.05;
    r.backgroundExpFactor = std::exp(-650.0 / 60);
    r.backgroundExpScale = 60;
    MeasuredCurve curve = test::MakeCurve(r);
    for (double& I : curve.I)
        I += 1;  // the recipe's unit is the highest peak, and there is none
    for (std::optional<int> peaks : {std::optional<int>(), std::optional<int>(1)}) {
        SCOPED_TRACE(peaks.value_or(0));
        const FitResult result = FitCurve(curve, Settings(peaks));
        for (const PeakResult& p : result.peaks)
            EXPECT_FALSE(p.flags.empty()) << "an ordinary peak at " << p.Tm_K << " K";
        ExpectEveryFlagWarned(result);
        if (result.peaks.empty()) {
            EXPECT_TRUE(HasWarning(result, FitWarning::Kind::NoPeakFound) ||
                        HasWarning(result, FitWarning::Kind::NothingSound));
        }
    }
}

// Exact curves, as the simulator computes them with a fine inner integration:
// one sound peak and not a warning, though their second differences read as
// almost no noise at all and the simulator's trapezoids still differ from the
// model by parts in 10⁸. The structure warning once fired on most of them.
TEST(FitSoundnessTest, ExactCurvesCarryNoWarning) {
    struct Case {
        const char *E, *V;
    };
    const Case cases[] = {{"0.5", "1e6"},  {"0.5", "1e14"}, {"0.8", "1e6"},  {"0.8", "1e10"},
                          {"0.8", "1e14"}, {"1.2", "1e10"}, {"1.2", "1e14"}, {"1.6", "1e14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.E) + " eV, " + c.V + "/s");
        const MeasuredCurve curve =
            test::SimulatorCurve({"1", c.E, c.V, "2", "2000", "1e13", "150", "600"});
        FitSettings settings;
        settings.heatingRate_K_per_min = 2;
        const FitResult r = FitCurve(curve, settings);
        ASSERT_EQ(1u, r.peaks.size());
        EXPECT_TRUE(r.peaks[0].flags.empty());
        EXPECT_TRUE(r.warnings.empty());
        EXPECT_TRUE(test::WithinRelative(std::stod(c.E), r.peaks[0].E_eV, 1e-6));
        // The errors are those of a curve resolved to a part per million, not nothing.
        EXPECT_GT(r.peaks[0].E_eV_stderr, 1e-9 * r.peaks[0].E_eV);
    }
}

// Asked for more peaks than the curve has, the fit keeps the ones it supports
// and names what it left out and why.
TEST(FitSoundnessTest, PeaksTheCurveDoesNotSupportAreLeftOutWithAWarning) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.2, 430, 10}}, 0.005));
    FitSettings settings = Settings(4);
    settings.background = BackgroundKind::None;
    const FitResult r = FitCurve(curve, settings);
    ASSERT_GE(r.peaks.size(), 1u);
    EXPECT_LT(r.peaks.size(), 4u);
    EXPECT_TRUE(HasWarning(r, FitWarning::Kind::FewerPeaksThanAsked));
    EXPECT_TRUE(HasWarning(r, FitWarning::Kind::PeakDropped));
    for (const PeakResult& p : r.peaks)
        EXPECT_TRUE(p.flags.empty()) << p.Tm_K;
    EXPECT_TRUE(r.converged);
}

// The general order contains the first (b = 1 exactly) and starts from the
// first-order solution of the same count: it never ends above it, at any count
// and with any background.
TEST(FitSoundnessTest, GeneralOrderNeverEndsAboveFirstOrder) {
    struct Case {
        std::vector<KnownPeak> peaks;
        int K;
        BackgroundKind background;
        double exponentialBackground;  // of the highest peak, at the curve's end
    };
    const std::vector<KnownPeak> three{{1.0, 400, 10}, {1.3, 440, 10.1}, {1.6, 490, 10.2}};
    const Case cases[] = {
        {three, 2, BackgroundKind::None, 0},
        {three, 3, BackgroundKind::None, 0},
        {three, 3, BackgroundKind::Constant, 0},
        {three, 3, BackgroundKind::Exponential, 0.3},
        {{{1.2, 420, 10, 1.6}}, 1, BackgroundKind::None, 0},
        {{{1.2, 420, 10, 1.6}, {1.5, 470, 10, 1.3}}, 2, BackgroundKind::Exponential, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peaks.size() << " peaks, K " << c.K << ", background "
                                        << static_cast<int>(c.background));
        CurveRecipe recipe = Recipe(c.peaks, 0.01);
        recipe.backgroundExpFactor = c.exponentialBackground * std::exp(-650.0 / 40);
        recipe.backgroundExpScale = 40;
        const MeasuredCurve curve = test::MakeCurve(recipe);
        FitSettings first = Settings(c.K);
        first.background = c.background;
        FitSettings general = first;
        general.order = PeakOrder::General;
        const FitResult a = FitCurve(curve, first), b = FitCurve(curve, general);
        // Least squares: the sum of squares is what may only fall (FOM may not);
        // the first-order fits that seed the general ones stop at 1e-7 of the
        // cost, so a hair above the fully solved first order is allowed.
        auto squares = [](const FitResult& r) {
            double sum = 0;
            for (double e : r.residual)
                sum += e * e;
            return sum;
        };
        EXPECT_LE(squares(b), squares(a) * (1 + 1e-6));
    }
}

// The whole fit: E pinned at --energy-range's end is flagged (true E 1.0 and
// 1.2 with the range ending at 0.9); correct energies with a range up to 1e4
// or 1e6 eV are neither flagged nor called meaningless.
TEST(FitSoundnessTest, APinnedEnergyIsFlaggedAFreeOneNever) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.0, 400, 10}, {1.2, 450, 10}}, 0.005));
    FitSettings settings = Settings(2);
    settings.background = BackgroundKind::None;
    settings.energy_eV = {0.01, 0.9};
    const FitResult pinned = FitCurve(curve, settings);
    EXPECT_TRUE(std::any_of(pinned.peaks.begin(), pinned.peaks.end(), [](const PeakResult& p) {
        return std::count(p.flags.begin(), p.flags.end(), PeakFlag::EnergyAtUpperBound) > 0;
    }));
    ExpectEveryFlagWarned(pinned);
    for (double high : {1e4, 1e6}) {
        SCOPED_TRACE(high);
        settings.energy_eV = {0.01, high};
        const FitResult free = FitCurve(curve, settings);
        ASSERT_EQ(2u, free.peaks.size());
        for (const PeakResult& p : free.peaks) {
            EXPECT_TRUE(p.flags.empty()) << p.E_eV;
        }
        EXPECT_FALSE(HasWarning(free, FitWarning::Kind::ResultAtBounds));
        EXPECT_TRUE(free.converged);
    }
}

// One direction the data do not determine (two peaks placed on one) costs
// only those peaks their errors; the third keeps its own.
TEST(FitSoundnessTest, AnUndeterminedDirectionCostsOnlyItsOwnErrors) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.2, 430, 10}, {1.6, 500, 10}}));
    FitSettings settings = Settings();
    settings.background = BackgroundKind::None;
    settings.starts = {{430, 1.2}, {430, 1.2}, {500, 1.6}};
    const FitResult r = FitCurve(curve, settings);
    ASSERT_EQ(3u, r.peaks.size());
    EXPECT_TRUE(std::isnan(r.peaks[0].E_eV_stderr) || std::isnan(r.peaks[1].E_eV_stderr));
    EXPECT_TRUE(std::isfinite(r.peaks[2].E_eV_stderr));
    EXPECT_GT(r.peaks[2].E_eV_stderr, 0);
    EXPECT_TRUE(std::isfinite(r.peaks[2].correlation_E_V));
    EXPECT_TRUE(HasWarning(r, FitWarning::Kind::SomeErrorsUnknown));
    ExpectEveryFlagWarned(r);
}

// Any finite curve gets finite figures: the statistics are computed in units of
// the curve's maximum, whatever unit the file uses.
TEST(FitSoundnessTest, FiguresAreFiniteAtAnyScale) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.2, 430, 10}}, 0.01));
    for (double scale : {1e-160, 1e200, 1e300}) {
        SCOPED_TRACE(scale);
        MeasuredCurve scaled = curve;
        for (double& I : scaled.I)
            I *= scale;
        FitSettings settings = Settings(1);
        settings.background = BackgroundKind::None;
        const FitResult r = FitCurve(scaled, settings);
        EXPECT_TRUE(std::isfinite(r.fom_percent));
        EXPECT_TRUE(std::isfinite(r.r_squared));
        EXPECT_TRUE(std::isfinite(r.reduced_chi_squared));
        EXPECT_GT(r.reduced_chi_squared, 0);
    }
}

// A heating rate no curve can have puts every peak at a bound: that is no
// converged result, and the solver's own log stays off stderr.
TEST(FitSoundnessTest, NonsenseIsNeverCalledConverged) {
    const MeasuredCurve curve = test::MakeCurve(Recipe({{1.2, 430, 10}}, 0.01));
    for (double rate : {1e308, 1e-300}) {
        SCOPED_TRACE(rate);
        FitSettings settings = Settings(1);
        settings.heatingRate_K_per_min = rate;
        testing::internal::CaptureStderr();
        const FitResult r = FitCurve(curve, settings);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_FALSE(r.converged);
        EXPECT_GE(r.iterations, 0);
        ExpectEveryFlagWarned(r);
    }
}

// Backgrounds are light or current that is there: never negative over the data.
TEST(FitSoundnessTest, BackgroundsAreNeverNegative) {
    // A curve that falls below its start at the end tempts a line downwards.
    CurveRecipe recipe = Recipe({{1.0, 380, 10}, {1.4, 520, 10}}, 0.01);
    recipe.backgroundConstant = 0.02;
    const MeasuredCurve curve = test::MakeCurve(recipe);
    for (BackgroundKind kind :
         {BackgroundKind::Constant, BackgroundKind::Linear, BackgroundKind::Exponential}) {
        SCOPED_TRACE(static_cast<int>(kind));
        FitSettings settings = Settings(2);
        settings.background = kind;
        const FitResult r = FitCurve(curve, settings);
        const std::vector<double>& v = r.background.values;
        for (double T : {curve.T.front(), curve.T.back()}) {
            double value = v[0];
            if (kind == BackgroundKind::Linear)
                value += v[1] * T;
            if (kind == BackgroundKind::Exponential)
                value += v[1] * std::exp(T / v[2]);
            EXPECT_GE(value, -1e-12 * curve.I.front()) << T;
        }
    }
}

// Counts with Poisson weights: the peaks come back within their errors.
TEST(FitSoundnessTest, PoissonWeightsRecoverCounts) {
    MeasuredCurve curve = test::MakeCurve(Recipe({{1.1, 410, 10}, {1.5, 480, 10.1}}));
    const double top = *std::max_element(curve.I.begin(), curve.I.end());
    std::mt19937 random(7);
    for (double& I : curve.I) {
        I = 1e4 * I / top;
        I += std::sqrt(std::max(I, 1.0)) * std::normal_distribution<double>(0, 1)(random);
    }
    FitSettings settings = Settings(2);
    settings.background = BackgroundKind::None;
    settings.weights = Weighting::Poisson;
    const FitResult r = FitCurve(curve, settings);
    ASSERT_EQ(2u, r.peaks.size());
    EXPECT_NEAR(1.1, r.peaks[0].E_eV, 4 * r.peaks[0].E_eV_stderr);
    EXPECT_NEAR(1.5, r.peaks[1].E_eV, 4 * r.peaks[1].E_eV_stderr);
    EXPECT_TRUE(r.converged);
}

// The automatic count on curves of known peaks, clean and noisy, with and
// without a background: the count and each E come back (E within 0.3 %, Tm
// within 1 K on the clean ones).
TEST(FitSoundnessTest, TheAutomaticCountFindsKnownPeaks) {
    struct Case {
        const char* name;
        CurveRecipe recipe;
    };
    CurveRecipe onBackground = Recipe({{0.9, 380, 10}, {1.2, 440, 10}, {1.5, 500, 10.1}}, 0.005);
    onBackground.backgroundConstant = 0.03;
    onBackground.backgroundExpFactor = 0.2 * std::exp(-650.0 / 45);
    onBackground.backgroundExpScale = 45;
    const Case cases[] = {
        {"two apart", Recipe({{1.0, 400, 10}, {1.5, 480, 10.2}})},
        {"four overlapping",
         Recipe({{1.0, 400, 10}, {1.3, 430, 10.1}, {1.6, 460, 10.2}, {2.0, 490, 10.3}})},
        {"shoulder, noisy", Recipe({{1.1, 420, 10}, {1.3, 445, 9.6}}, 0.005)},
        {"three on a background", onBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FitResult r = FitCurve(test::MakeCurve(c.recipe), Settings());
        ASSERT_EQ(c.recipe.peaks.size(), r.peaks.size());
        const bool clean = c.recipe.noise == 0;
        for (std::size_t k = 0; k < r.peaks.size(); ++k) {
            EXPECT_TRUE(r.peaks[k].flags.empty());
            if (clean) {
                EXPECT_TRUE(test::WithinRelative(c.recipe.peaks[k].E_eV, r.peaks[k].E_eV, 3e-3));
                EXPECT_NEAR(c.recipe.peaks[k].Tm_K, r.peaks[k].Tm_K, 1.0);
            } else {
                EXPECT_NEAR(c.recipe.peaks[k].E_eV, r.peaks[k].E_eV, 4 * r.peaks[k].E_eV_stderr);
            }
        }
    }
}

// Four general-order peaks that overlap, on a curve with 1 % noise: the fits
// of two and three peaks fall into one broad low-energy peak over several real
// ones, which no sound peak can follow. Regression: with these noise draws the
// first order stopped three unsound counts in (3 peaks, FOM 10 %), and the
// general order ranked a sound single peak at FOM 19 % above four at 3 %.
TEST(FitSoundnessTest, OneBroadPeakDoesNotStandForFour) {
    struct Case {
        PeakOrder order;
        unsigned seed;
    };
    for (const Case c : {Case{PeakOrder::First, 9}, Case{PeakOrder::General, 11}}) {
        SCOPED_TRACE(OrderName(c.order));
        CurveRecipe recipe = Recipe(
            {{0.8, 350, 10, 1.5}, {1.0, 390, 10.3, 1.5}, {1.3, 430, 10, 1.5}, {1.7, 480, 9.8, 1.5}},
            0.01);
        recipe.heatingRate_K_per_min = 1;
        recipe.T0 = 265;
        recipe.Tend = 570;
        recipe.seed = c.seed;
        FitSettings settings = Settings();
        settings.heatingRate_K_per_min = 1;
        settings.order = c.order;
        const FitResult r = FitCurve(test::MakeCurve(recipe), settings);
        ASSERT_EQ(4u, r.peaks.size());
        for (std::size_t k = 0; k < r.peaks.size(); ++k)
            EXPECT_NEAR(recipe.peaks[k].Tm_K, r.peaks[k].Tm_K, 8);
        EXPECT_LT(r.fom_percent, 4);
        ExpectEveryFlagWarned(r);
    }
}

}  // namespace
}  // namespace tsc::analysis
