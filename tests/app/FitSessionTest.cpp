/*
 * Drives FitSession through the order its callers use: SetCurve, BeginFit, then FinishFit or
 * AbandonFit, with IsResultStale and CarryOver read afterwards. A finished fit keeps its result
 * together with the path and settings it was made with. An abandoned fit leaves the earlier result
 * in place, and setting a new curve drops the result.
 */
#include "app/FitSession.h"

#include <gtest/gtest.h>

namespace tsc::app {
namespace {

using analysis::FitSettings;
using analysis::MeasuredCurve;
using analysis::PeakOrder;
using analysis::TemperatureUnit;

// Three points whose first and last temperatures, 250 and 252 K, are the ones CarryOver is
// expected to hand back as To_K and T_K.
MeasuredCurve Curve() {
    MeasuredCurve curve;
    curve.T = {250, 251, 252};
    curve.I = {1e-12, 2e-12, 1e-12};
    return curve;
}

// A single peak, so peak index 0 exists and index 1 does not.
analysis::FitResult ResultWith(PeakOrder order) {
    analysis::FitResult result;
    analysis::PeakResult peak;
    peak.order = order;
    peak.E_eV = 0.8;
    peak.V_per_s = 1e8;
    peak.N_per_cm2 = 1e13;
    result.peaks.push_back(peak);
    return result;
}

FitSettings Settings() {
    FitSettings settings;
    settings.heatingRate_K_per_min = 3;
    settings.area_mm2 = 2;
    settings.peaks = 1;
    return settings;
}

TEST(FitSession, TheFitAndItsResultShareTheOpenCurve) {
    FitSession session;
    session.SetCurve(Curve(), "a.csv", TemperatureUnit::Kelvin);
    const MeasuredCurve& fitted = session.BeginFit(Settings());
    // The reference from BeginFit is the session's own curve, not a copy, so it is the same object
    // Curve() points to.
    EXPECT_EQ(&fitted, session.Curve());
    session.FinishFit(ResultWith(PeakOrder::First));
    ASSERT_NE(session.ResultInputs(), nullptr);
    EXPECT_EQ(session.ResultInputs()->path, "a.csv");
    EXPECT_EQ(session.ResultInputs()->settings.heatingRate_K_per_min, 3);

    // Another curve drops the result; the next fit is of the new curve.
    session.SetCurve(Curve(), "b.csv", TemperatureUnit::Celsius);
    EXPECT_EQ(session.Result(), nullptr);
    EXPECT_EQ(session.ResultInputs(), nullptr);
}

TEST(FitSession, AStoppedFitKeepsTheResultAndItsSettings) {
    FitSession session;
    session.SetCurve(Curve(), "a.csv", TemperatureUnit::Kelvin);
    session.BeginFit(Settings());
    session.FinishFit(ResultWith(PeakOrder::First));
    FitSettings other = Settings();
    other.order = PeakOrder::Second;
    session.BeginFit(other);
    session.AbandonFit();
    EXPECT_EQ(session.ResultInputs()->settings.order, PeakOrder::First);
    // Staleness is judged against the last finished fit, not the abandoned one.
    EXPECT_TRUE(session.IsResultStale(other));
    EXPECT_FALSE(session.IsResultStale(Settings()));
}

TEST(FitSession, AnyChangedSettingMakesTheResultStale) {
    FitSession session;
    EXPECT_FALSE(session.IsResultStale(Settings()));  // no result, nothing stale
    session.SetCurve(Curve(), "a.csv", TemperatureUnit::Kelvin);
    session.BeginFit(Settings());
    session.FinishFit(ResultWith(PeakOrder::First));
    // Counts as stale whenever a result exists.
    EXPECT_TRUE(session.IsResultStale(std::nullopt));  // a setting that is no number
    // Each entry changes one field of the settings, and each change alone must make the result
    // stale.
    const std::function<void(FitSettings&)> changes[] = {
        [](FitSettings& s) { s.heatingRate_K_per_min = 4; },
        [](FitSettings& s) { s.area_mm2 = 1; },
        [](FitSettings& s) { s.peaks = std::nullopt; },
        [](FitSettings& s) { s.order = PeakOrder::General; },
        [](FitSettings& s) { s.background = analysis::BackgroundKind::Linear; },
        [](FitSettings& s) {
            s.starts = {{320, 0}};
        },
        [](FitSettings& s) { s.fixE = true; },
        [](FitSettings& s) { s.fixV = true; },
        [](FitSettings& s) { s.fixB = true; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        FitSettings changed = Settings();
        changes[i](changed);
        EXPECT_TRUE(session.IsResultStale(changed)) << "change " << i;
    }
}

TEST(FitSession, CarriesOverOnlyWhatGivesThePeakBack) {
    FitSession session;
    CarryOverValues values;
    // The arguments are a peak index and an area in mm²; a refusal comes back as a value, and
    // nullopt means the values were carried over. Before any fit there is nothing to carry.
    EXPECT_EQ(session.CarryOver(0, 2, values), CarryOverRefusal::NoResult);
    session.SetCurve(Curve(), "a.csv", TemperatureUnit::Kelvin);
    session.BeginFit(Settings());
    session.FinishFit(ResultWith(PeakOrder::First));
    EXPECT_EQ(session.CarryOver(1, 2, values), CarryOverRefusal::NoResult);
    // An area of 1 against the fit's 2 mm² is refused.
    EXPECT_EQ(session.CarryOver(0, 1, values), CarryOverRefusal::OtherArea);
    ASSERT_EQ(session.CarryOver(0, 2, values), std::nullopt);
    EXPECT_EQ(values.E_eV, 0.8);
    EXPECT_EQ(values.V_per_s, 1e8);
    EXPECT_EQ(values.N_per_cm2, 1e13);
    EXPECT_EQ(values.heatingRate_K_per_min, 3);
    EXPECT_EQ(values.To_K, 250);
    EXPECT_EQ(values.T_K, 252);

    session.BeginFit(Settings());
    session.FinishFit(ResultWith(PeakOrder::Second));
    // Only a first-order peak is carried over.
    EXPECT_EQ(session.CarryOver(0, 2, values), CarryOverRefusal::NotFirstOrder);
}

}  // namespace
}  // namespace tsc::app
