#include "analysis/global/GlobalFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FitTolerance.h"
#include "SyntheticCurve.h"
#include "analysis/fitting/Fit.h"
#include "analysis/global/PeakMatching.h"

namespace tsc::analysis {
namespace {

using test::WithinRelative;

// A trap of the sample: the same E, V and b at every heating rate.
struct Trap {
    double E_eV, V_per_s, log10N, b = 1;
};

struct GlobalCase {
    const char* name;
    std::vector<Trap> traps;
    std::vector<double> rates_K_per_min;
    double noise;  // relative to each curve's maximum
    PeakOrder order = PeakOrder::First;
};

// Maxima from about 360 K (1 eV at 1 K/min) to 530 K (1.6 eV at 10 K/min).
const Trap kShallow{1.0, 1e11, 12};
const Trap kMiddle{1.3, 1e13, 12.2};
const Trap kDeep{1.6, 1e14, 11.9};

// Each curve its own fill (N a little different from run to run) and its own noise.
std::vector<MeasuredCurve> CurvesOf(const GlobalCase& c) {
    std::vector<MeasuredCurve> curves;
    for (std::size_t i = 0; i < c.rates_K_per_min.size(); ++i) {
        test::CurveRecipe recipe;
        recipe.T0 = 280;
        recipe.Tend = 620;
        recipe.heatingRate_K_per_min = c.rates_K_per_min[i];
        recipe.noise = c.noise;
        recipe.seed = 700 + static_cast<unsigned>(i);
        for (const Trap& trap : c.traps)
            recipe.peaks.push_back(
                {trap.E_eV, PredictedMaximum(trap.E_eV, trap.V_per_s, c.rates_K_per_min[i] / 60),
                 trap.log10N + 0.05 * static_cast<double>(i), trap.b});
        curves.push_back(test::MakeCurve(recipe));
        curves.back().source = "curve" + std::to_string(i + 1);
    }
    return curves;
}

FitSettings SettingsOf(const GlobalCase& c) {
    FitSettings settings;
    settings.peakCount = static_cast<int>(c.traps.size());
    settings.order = c.order;
    settings.background = BackgroundKind::None;
    return settings;
}

// The smallest E error any curve's own fit gives the peak whose maximum lies nearest Tm.
double BestSingleEnergyError(const std::vector<MeasuredCurve>& curves, const GlobalCase& c,
                             const GlobalFitResult& global, std::size_t k) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        FitSettings settings = SettingsOf(c);
        settings.heatingRate_K_per_min = c.rates_K_per_min[i];
        const FitResult alone = FitCurve(curves[i], settings);
        const double Tm = global.curves[i].Tm_K[k];
        const auto nearest = std::min_element(
            alone.peaks.begin(), alone.peaks.end(), [&](const PeakResult& a, const PeakResult& b) {
                return std::fabs(a.Tm_K - Tm) < std::fabs(b.Tm_K - Tm);
            });
        if (nearest != alone.peaks.end() && std::isfinite(nearest->E_eV_stderr))
            best = std::min(best, nearest->E_eV_stderr);
    }
    return best;
}

class GlobalFitRecovery : public testing::TestWithParam<GlobalCase> {};

TEST_P(GlobalFitRecovery, RecoversTheSharedTrapsBetterThanAnyCurveAlone) {
    const GlobalCase& c = GetParam();
    const std::vector<MeasuredCurve> curves = CurvesOf(c);
    const GlobalFitResult r = FitCurvesTogether(curves, c.rates_K_per_min, SettingsOf(c));

    const bool noisy = c.noise > 0;
    EXPECT_TRUE(r.converged);
    ASSERT_EQ(c.traps.size(), r.peaks.size());
    ASSERT_EQ(curves.size(), r.curves.size());
    for (std::size_t k = 0; k < c.traps.size(); ++k) {
        const Trap& trap = c.traps[k];
        const PeakResult& found = r.peaks[k];
        SCOPED_TRACE(testing::Message() << "peak " << k + 1 << " of E " << trap.E_eV);
        EXPECT_TRUE(found.flags.empty()) << found.flags.size();
        // The bar a global fit must clear on curves at a few rates.
        EXPECT_TRUE(WithinRelative(trap.E_eV, found.E_eV, 0.005));
        EXPECT_LT(std::fabs(std::log10(found.V_per_s / trap.V_per_s)), std::log10(1.3))
            << found.V_per_s;
        if (c.order == PeakOrder::General) {
            EXPECT_NEAR(trap.b, found.b, noisy ? 3 * found.b_stderr : 1e-4);
        }
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // Each run's own fill; noise of 1 % moves a height by about as much.
            const double N = std::pow(10.0, trap.log10N + 0.05 * static_cast<double>(i));
            EXPECT_TRUE(WithinRelative(N, r.curves[i].N_per_cm2[k], noisy ? 0.03 : 1e-5))
                << "curve " << i + 1;
        }
        if (!noisy)
            continue;
        // The truth within two standard errors, the errors no wider than they must be …
        EXPECT_LE(std::fabs(found.E_eV - trap.E_eV), 2 * found.E_eV_stderr);
        const double log10VError = found.V_per_s_stderr / (found.V_per_s * std::log(10.0));
        EXPECT_LE(std::fabs(std::log10(found.V_per_s / trap.V_per_s)), 2 * log10VError);
        EXPECT_GT(found.correlation_E_V, 0.9);  // E and log V trade against each other
        // … and narrower than any one curve's own.
        EXPECT_LT(found.E_eV_stderr, BestSingleEnergyError(curves, c, r, k));
    }
    // The peaks describe every curve: no quality warning, overall or on one.
    EXPECT_GT(r.r_squared, 0.99);
    for (const FitWarning& w : r.warnings)
        EXPECT_NE(FitWarning::Kind::ModelDoesNotDescribe, w.kind);
    if (!noisy) {
        EXPECT_LT(r.fom_percent, 0.01);
    } else {
        // χ² in units of each maximum: about the noise's variance, (0.01)².
        EXPECT_NEAR(1e-4, r.reduced_chi_squared, 0.3e-4);
    }
    // The heating-rate line through the maxima of the curves' own fits: a check
    // of the shared E from fits that share nothing, close to the truth in first
    // order and said to assume it otherwise.
    ASSERT_TRUE(r.heatingRateMethod.has_value());
    ASSERT_EQ(c.traps.size(), r.heatingRateMethod->peaks.size());
    const auto& warnings = r.heatingRateMethod->warnings;
    const bool saysNotFirstOrder =
        std::any_of(warnings.begin(), warnings.end(), [](const HeatingRateWarning& w) {
            return w.kind == HeatingRateWarningKind::NotFirstOrder;
        });
    EXPECT_EQ(c.order != PeakOrder::First, saysNotFirstOrder);
    for (std::size_t k = 0; c.order == PeakOrder::First && k < c.traps.size(); ++k) {
        const double E = r.heatingRateMethod->peaks[k].E_eV;
        EXPECT_TRUE(WithinRelative(c.traps[k].E_eV, E, 0.03)) << "peak " << k + 1 << ": " << E;
        if (noisy) {
            EXPECT_NE(E, r.peaks[k].E_eV);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalFitRecovery,
    testing::Values(
        GlobalCase{"OnePeakExact", {kShallow}, {1, 3, 10}, 0},
        GlobalCase{"OnePeakNoisyFourRates", {kShallow}, {1, 2, 5, 10}, 0.01},
        GlobalCase{"TwoPeaksNoisy", {kShallow, kMiddle}, {1, 3, 10}, 0.01},
        GlobalCase{"ThreePeaksNoisyFiveRates", {kShallow, kMiddle, kDeep}, {1, 2, 3, 5, 10}, 0.01},
        GlobalCase{
            "GeneralOrderNoisy", {{1.0, 1e11, 12, 1.5}}, {1, 3, 10}, 0.01, PeakOrder::General},
        GlobalCase{"TwoGeneralOrderExact",
                   {{1.0, 1e11, 12, 1.3}, {1.3, 1e13, 12.2, 1.8}},
                   {1, 3, 10},
                   0,
                   PeakOrder::General}),
    [](const testing::TestParamInfo<GlobalCase>& info) { return std::string(info.param.name); });

// A trap left nearly empty in one run is a trace there but a trap on the
// others: it stays, with its flag and a warning, and that run's N still comes back.
TEST(GlobalFitTest, APeakThatIsATraceOnOneCurveOnlyIsKeptAndFlagged) {
    const GlobalCase c{"", {kShallow, kMiddle}, {1, 3, 10}, 0};
    std::vector<MeasuredCurve> curves = CurvesOf(c);
    test::CurveRecipe faint;
    faint.T0 = 280;
    faint.Tend = 620;
    faint.heatingRate_K_per_min = 3;
    faint.peaks = {{kShallow.E_eV, PredictedMaximum(kShallow.E_eV, kShallow.V_per_s, 3.0 / 60),
                    kShallow.log10N + 0.05},
                   {kMiddle.E_eV, PredictedMaximum(kMiddle.E_eV, kMiddle.V_per_s, 3.0 / 60),
                    kMiddle.log10N - 3}};
    curves[1] = test::MakeCurve(faint);

    const GlobalFitResult r = FitCurvesTogether(curves, c.rates_K_per_min, SettingsOf(c));
    ASSERT_EQ(2u, r.peaks.size());
    EXPECT_TRUE(r.peaks[0].flags.empty());
    EXPECT_EQ(std::vector<PeakFlag>{PeakFlag::NegligibleHeight}, r.peaks[1].flags);
    FitWarning flagged;
    flagged.kind = FitWarning::Kind::PeakFlagged;
    flagged.flag = PeakFlag::NegligibleHeight;
    flagged.peak = 2;
    flagged.Tm_K = r.peaks[1].Tm_K;
    flagged.curves = {1};  // the faint run, by name in the report
    EXPECT_EQ(std::vector<FitWarning>{flagged}, r.warnings);
    EXPECT_TRUE(WithinRelative(kMiddle.E_eV, r.peaks[1].E_eV, 1e-6));
    // A thousandth of the other runs' fill, still fitted to its digits.
    EXPECT_TRUE(WithinRelative(std::pow(10.0, kMiddle.log10N - 3), r.curves[1].N_per_cm2[1], 1e-4));
}

// Two close traps on curves that end at 420 K under a background that rises
// there: at 10 K/min the second maximum lies past the end, and that curve's
// own fit makes one broad, well-determined peak of both. A shared start taken
// from it once left the fit with one trap.
TEST(GlobalFitTest, ACurveThatMergedTwoTrapsDoesNotMisleadTheStart) {
    const std::vector<Trap> traps = {{0.8, 1e8, 13}, {1.1, 1e11, 13.3}};
    const std::vector<double> rates = {1, 3, 10};
    std::vector<MeasuredCurve> curves;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        test::CurveRecipe recipe;
        recipe.T0 = 250;
        recipe.Tend = 420;
        recipe.heatingRate_K_per_min = rates[i];
        recipe.noise = 0.01;
        recipe.seed = 1 + static_cast<unsigned>(i);
        recipe.backgroundExpFactor = 0.02 * std::exp(-420.0 / 40);
        recipe.backgroundExpScale = 40;
        for (const Trap& trap : traps)
            recipe.peaks.push_back(
                {trap.E_eV, PredictedMaximum(trap.E_eV, trap.V_per_s, rates[i] / 60), trap.log10N});
        curves.push_back(test::MakeCurve(recipe));
    }
    FitSettings settings;
    settings.peakCount = 2;
    settings.heatingRate_K_per_min = 10;
    ASSERT_EQ(1u, FitCurve(curves[2], settings).peaks.size());  // the merged fit

    const GlobalFitResult r = FitCurvesTogether(curves, rates, settings);
    ASSERT_EQ(2u, r.peaks.size());
    EXPECT_TRUE(r.warnings.empty());
    for (std::size_t k = 0; k < traps.size(); ++k) {
        // The background is left out of the model, as the first curve's own
        // choice left it out where this broke: E comes out about 1 % low.
        EXPECT_TRUE(WithinRelative(traps[k].E_eV, r.peaks[k].E_eV, 0.03)) << "peak " << k + 1;
    }
}

// The usual range of V is the user's in the global fit too: a trap at 1e11 s⁻¹
// passes the default range and is flagged when the user narrows it.
TEST(GlobalFitTest, JudgesVAgainstTheUsualRangeAsked) {
    const GlobalCase c{"", {kShallow}, {1, 3, 10}, 0};
    FitSettings settings = SettingsOf(c);
    settings.usualFrequency_per_s = {1e12, 1e20};
    const GlobalFitResult r = FitCurvesTogether(CurvesOf(c), c.rates_K_per_min, settings);
    ASSERT_EQ(1u, r.peaks.size());
    const std::vector<PeakFlag>& flags = r.peaks[0].flags;
    EXPECT_NE(flags.end(), std::find(flags.begin(), flags.end(), PeakFlag::FrequencyUnusual));
}

// A curve of pure noise among good ones: the sums over all curves hide it, so
// the quality check of a single fit is made on each curve too, and names it;
// the peak's flags name it as well.
TEST(GlobalFitTest, ACurveThePeaksDoNotDescribeIsNamed) {
    const GlobalCase c{"", {kShallow}, {1, 3, 10}, 0.01};
    std::vector<MeasuredCurve> curves = CurvesOf(c);
    MeasuredCurve& noise = curves[2];
    unsigned state = 12345;
    for (double& I : noise.I) {
        state = state * 1103515245u + 12345u;
        I = 1 + static_cast<double>(state >> 16 & 0x7fff) / 0x7fff;
    }
    const GlobalFitResult r = FitCurvesTogether(curves, c.rates_K_per_min, SettingsOf(c));
    std::vector<std::vector<int>> undescribed;
    for (const FitWarning& w : r.warnings)
        if (w.kind == FitWarning::Kind::ModelDoesNotDescribe)
            undescribed.push_back(w.curves);
    EXPECT_NE(undescribed.end(),
              std::find(undescribed.begin(), undescribed.end(), std::vector<int>{2}));
    EXPECT_LT(r.curves[2].r_squared, 0.9);
}

TEST(GlobalFitTest, StopsWhenCancelled) {
    const GlobalCase c{"", {kShallow}, {1, 3, 10}, 0};
    const std::atomic<bool> cancel{true};
    EXPECT_THROW(FitCurvesTogether(CurvesOf(c), c.rates_K_per_min, SettingsOf(c), &cancel),
                 FitCancelled);
}

TEST(GlobalFitTest, RefusesWhatCannotBeFittedTogether) {
    const std::vector<MeasuredCurve> curves = CurvesOf({"", {kShallow}, {1, 3, 10}, 0});
    FitSettings withStarts;
    withStarts.starts = {{370, 0}};
    const struct {
        std::vector<MeasuredCurve> curves;
        std::vector<double> rates;
        FitSettings settings;
        GlobalFitError::Kind kind;
    } cases[] = {
        {{curves[0]}, {1}, {}, GlobalFitError::Kind::TooFewCurves},
        {curves, {1, 3}, {}, GlobalFitError::Kind::RatesDoNotMatchCurves},
        {curves, {1, 3, 10}, withStarts, GlobalFitError::Kind::StartsNotAccepted},
    };
    for (const auto& c : cases) {
        try {
            FitCurvesTogether(c.curves, c.rates, c.settings);
            ADD_FAILURE() << "no error for kind " << static_cast<int>(c.kind);
        } catch (const GlobalFitError& error) {
            EXPECT_EQ(c.kind, error.kind());
        }
    }
    // A curve the fit cannot take names itself.
    std::vector<MeasuredCurve> withTiny = curves;
    withTiny[1].T.resize(2);
    withTiny[1].I.resize(2);
    try {
        FitCurvesTogether(withTiny, {1, 3, 10}, {});
        ADD_FAILURE() << "no error for a curve of two points";
    } catch (const GlobalFitError& error) {
        EXPECT_EQ(GlobalFitError::Kind::CurveNotFittable, error.kind());
        EXPECT_EQ(1u, error.curve);
        ASSERT_TRUE(error.cause.has_value());
        EXPECT_EQ(FitError::Kind::TooFewPoints, error.cause->kind());
    }
}

}  // namespace
}  // namespace tsc::analysis
