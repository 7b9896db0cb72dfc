/*
 * Tests a fit session, which is started with a set of inputs and then finished with a one-curve or
 * several-curve result, abandoned, or dropped. The session keeps the inputs of the fit it last
 * finished and judges later inputs as stale against them. It also names each curve's view by its
 * file and hands one peak's values back to carry over. The helpers build fixed peaks, results and
 * inputs whose numbers the assertions read back exactly.
 */
#include "app/fit/FitSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace tsc::app {
namespace {

using analysis::FitSettings;
using analysis::PeakOrder;
using analysis::TemperatureUnit;

// Fixed values, so the carry-over test can check that each one comes back unchanged.
analysis::PeakResult Peak(PeakOrder order) {
    analysis::PeakResult peak;
    peak.order = order;
    peak.E_eV = 0.8;
    peak.V_per_s = 1e8;
    peak.N_per_cm2 = 1e13;
    return peak;
}

// Carry-over reads the first and last of T (250 and 252 K) as its range, and 3 K/min as its rate.
analysis::FitResult ResultWith(PeakOrder order) {
    analysis::FitResult result;
    result.settings.heatingRate_K_per_min = 3;
    result.peaks.push_back(Peak(order));
    result.T = {250, 251, 252};
    return result;
}

// Two curves, the second at 6 K/min with twice the charge, on 260–280 K.
analysis::GlobalFitResult GlobalResult() {
    analysis::GlobalFitResult result;
    result.peaks.push_back(Peak(PeakOrder::First));
    // The charge scales with the rate: 3 K/min gives 1e13, and 6 K/min gives 6/3·1e13 = 2e13, the
    // value later read from curve 1.
    for (double rate : {3.0, 6.0}) {
        analysis::GlobalCurveResult curve;
        curve.heatingRate_K_per_min = rate;
        curve.N_per_cm2 = {rate / 3 * 1e13};
        curve.N_per_cm2_stderr = {0};
        curve.Tm_K = {265};
        curve.Im = {1};
        curve.T = {260, 270, 280};
        result.curves.push_back(curve);
    }
    return result;
}

// The i-th path gets Kelvin and a rate of 3·(i+1), so two paths give 3 and 6 K/min, matching
// GlobalResult's curves; the 2 mm² area is what carry-over checks against.
FitInputs Inputs(QStringList paths = {"a.csv"}) {
    FitInputs inputs;
    inputs.paths = paths;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        inputs.units.push_back(TemperatureUnit::Kelvin);
        inputs.heatingRates_K_per_min.push_back(3.0 * static_cast<double>(i + 1));
    }
    inputs.settings.heatingRate_K_per_min = 3;
    inputs.settings.area_mm2 = 2;
    inputs.settings.peakCount = 1;
    return inputs;
}

TEST(FitSession, AResultNamesItsFilesAndKeepsItsInputs) {
    FitSession session;
    session.BeginFit(Inputs());
    session.FinishFit(ResultWith(PeakOrder::First));
    ASSERT_NE(session.Result(), nullptr);
    EXPECT_EQ(session.Result()->source, "a.csv");
    // A one-curve fit has a view only at index 0.
    EXPECT_EQ(session.Result(1), nullptr);
    EXPECT_EQ(session.GlobalResult(), nullptr);
    EXPECT_EQ(session.ResultInputs()->paths, QStringList{"a.csv"});

    // A fit of two curves: each has its view, named by its file.
    session.BeginFit(Inputs({"a.csv", "b.csv"}));
    // The curves are named by position from the paths passed to BeginFit just before.
    session.FinishGlobalFit(GlobalResult());
    ASSERT_NE(session.GlobalResult(), nullptr);
    EXPECT_EQ(session.GlobalResult()->curves[1].source, "b.csv");
    ASSERT_NE(session.Result(1), nullptr);
    EXPECT_EQ(session.Result(1)->source, "b.csv");
    EXPECT_EQ(session.Result(1)->peaks[0].N_per_cm2, 2e13);

    // Dropping clears both the result and the inputs kept with it.
    session.DropResult();
    EXPECT_FALSE(session.HasResult());
    EXPECT_EQ(session.ResultInputs(), nullptr);
}

TEST(FitSession, AStoppedFitKeepsTheResultAndItsInputs) {
    FitSession session;
    session.BeginFit(Inputs());
    session.FinishFit(ResultWith(PeakOrder::First));
    FitInputs other = Inputs();
    other.settings.order = PeakOrder::Second;
    session.BeginFit(other);
    // Abandoning the second fit keeps the first result, so staleness is judged against the first
    // inputs: other (second order) differs and is stale.
    session.AbandonFit();
    EXPECT_EQ(session.ResultInputs()->settings.order, PeakOrder::First);
    EXPECT_TRUE(session.IsResultStale(other));
    EXPECT_FALSE(session.IsResultStale(Inputs()));
}

TEST(FitSession, AnyChangedInputMakesTheResultStale) {
    FitSession session;
    EXPECT_FALSE(session.IsResultStale(Inputs()));  // no result, nothing stale
    session.BeginFit(Inputs({"a.csv", "b.csv"}));
    session.FinishGlobalFit(GlobalResult());
    // nullopt stands for inputs that could not be read as numbers; these always count as stale.
    EXPECT_TRUE(session.IsResultStale(std::nullopt));  // a setting that is no number
    const std::function<void(FitInputs&)> changes[] = {
        [](FitInputs& i) { i.paths[1] = "c.csv"; },
        [](FitInputs& i) { i.units[1] = TemperatureUnit::Celsius; },
        [](FitInputs& i) { i.heatingRates_K_per_min[1] = 5; },
        [](FitInputs& i) { i.settings.area_mm2 = 1; },
        [](FitInputs& i) { i.settings.peakCount = std::nullopt; },
        [](FitInputs& i) { i.settings.order = PeakOrder::General; },
        [](FitInputs& i) { i.settings.background = analysis::BackgroundKind::Linear; },
        [](FitInputs& i) {
            i.settings.starts = {{320, 0}};
        },
        [](FitInputs& i) { i.settings.fixE = true; },
        [](FitInputs& i) { i.settings.fixV = true; },
        [](FitInputs& i) { i.settings.fixB = true; },
        [](FitInputs& i) { i.settings.weights = analysis::Weighting::Poisson; },
    };
    // Each change goes to a fresh copy, so exactly one field differs from the kept inputs; the
    // index names the change that failed.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        FitInputs changed = Inputs({"a.csv", "b.csv"});
        changes[i](changed);
        EXPECT_TRUE(session.IsResultStale(changed)) << "change " << i;
    }
    EXPECT_FALSE(session.IsResultStale(Inputs({"a.csv", "b.csv"})));
}

TEST(FitSession, CarriesOverOnlyWhatGivesThePeakBack) {
    FitSession session;
    CarryOverValues values;
    // The arguments are curve, peak and area. Curve 0 peak 1 and curve 1 peak 0 do not exist after
    // a one-peak, one-curve fit, and an area of 1 differs from the 2 mm² the fit was begun with.
    EXPECT_EQ(session.CarryOver(0, 0, 2, values), CarryOverRefusal::NoResult);
    session.BeginFit(Inputs());
    session.FinishFit(ResultWith(PeakOrder::First));
    EXPECT_EQ(session.CarryOver(0, 1, 2, values), CarryOverRefusal::NoResult);
    EXPECT_EQ(session.CarryOver(1, 0, 2, values), CarryOverRefusal::NoResult);
    EXPECT_EQ(session.CarryOver(0, 0, 1, values), CarryOverRefusal::OtherArea);
    // nullopt means no refusal, and values has been filled.
    ASSERT_EQ(session.CarryOver(0, 0, 2, values), std::nullopt);
    EXPECT_EQ(values.E_eV, 0.8);
    EXPECT_EQ(values.V_per_s, 1e8);
    EXPECT_EQ(values.N_per_cm2, 1e13);
    EXPECT_EQ(values.heatingRate_K_per_min, 3);
    EXPECT_EQ(values.To_K, 250);
    EXPECT_EQ(values.T_K, 252);

    // From a fit of several curves, the chosen curve's rate, charge and range.
    session.BeginFit(Inputs({"a.csv", "b.csv"}));
    session.FinishGlobalFit(GlobalResult());
    // Curve 1 gives its own rate (6), charge (2e13) and range (260–280 K), while E and V come from
    // the shared peak.
    ASSERT_EQ(session.CarryOver(1, 0, 2, values), std::nullopt);
    EXPECT_EQ(values.N_per_cm2, 2e13);
    EXPECT_EQ(values.heatingRate_K_per_min, 6);
    EXPECT_EQ(values.To_K, 260);
    EXPECT_EQ(values.T_K, 280);

    session.BeginFit(Inputs());
    session.FinishFit(ResultWith(PeakOrder::Second));
    // Only first-order peaks are carried over.
    EXPECT_EQ(session.CarryOver(0, 0, 2, values), CarryOverRefusal::NotFirstOrder);
}

}  // namespace
}  // namespace tsc::app
