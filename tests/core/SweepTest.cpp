/*
 * Tests the TSC sweep end to end by running the whole calculation through RecordRun with some
 * field texts overridden, then checking the delivered points, the overflow reports, the state left
 * behind and any exception that ended the run. The fixture fixes the decimal separator before each
 * test so the texts parse the same on any host. Peak and At pick points out of a recorded curve. A
 * parameterised table of faults checks, for each bad input, the exception type, how many points
 * came out before it and how many overflow reports. The last test checks the range rule of
 * Exponential directly through a recording observer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "SweepRecorder.h"
#include "TestSupport.h"
#include "core/Exponential.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/RoundedExp.h"
#include "core/TscSweep.h"

namespace tsc {
namespace {

using test::NearSixDigits;
using test::RecordRun;
using test::SameDouble;

// Currents whose exponential overflowed come out as exactly +inf and are compared against this.
constexpr double kInf = std::numeric_limits<double>::infinity();

class Sweep : public ::testing::Test {
protected:
    // Field texts are read with the locale's separator, so texts such as "0.8" and "2.5" only
    // parse when it is '.'.
    void SetUp() override { SetLocaleDecimalSeparator('.'); }
};

// Ties keep the first maximum that std::max_element meets, so the peak T is the lowest temperature
// with the largest current.
const TscPoint& Peak(const std::vector<TscPoint>& points) {
    return *std::max_element(points.begin(), points.end(),
                             [](const TscPoint& a, const TscPoint& b) { return a.I < b.I; });
}

// Matches T exactly, which works because every curve searched here starts at a whole temperature
// and steps by 1, so each T is an exact integer.
const TscPoint& At(const std::vector<TscPoint>& points, double T) {
    return *std::find_if(points.begin(), points.end(), [T](const TscPoint& p) { return p.T == T; });
}

// The default fields sweep T from 200 to 400 in steps of 1, which gives 201 points.
TEST_F(Sweep, DefaultCurve) {
    const auto run = RecordRun();
    ASSERT_EQ("", run.error);
    ASSERT_EQ(201u, run.points.size());
    for (std::size_t index = 0; index < run.points.size(); ++index)
        ASSERT_TRUE(SameDouble(200.0 + static_cast<double>(index), run.points[index].T));
    EXPECT_TRUE(NearSixDigits(1.18859e-20, At(run.points, 200).I));
    EXPECT_TRUE(NearSixDigits(6.09409e-14, At(run.points, 300).I));
    EXPECT_TRUE(NearSixDigits(2.25356e-12, At(run.points, 400).I));
    EXPECT_TRUE(SameDouble(378, Peak(run.points).T));
    EXPECT_TRUE(NearSixDigits(1.37625e-11, Peak(run.points).I));
    EXPECT_EQ(0, run.overflowReports);
    // After the run the state holds its last step.
    EXPECT_TRUE(SameDouble(401, run.state.T));
    EXPECT_TRUE(SameDouble(100, run.state.i));
    EXPECT_TRUE(SameDouble(2.0, run.state.h));
    EXPECT_TRUE(SameDouble(run.points.back().I, run.state.I));
}

// A coarser integral moves the peak down: 353 K for n = 1 and 362 K for n = 2, against 378 K with
// the default texts.
TEST_F(Sweep, PeakMovesWithTheNumberOfSubintervals) {
    struct Case {
        const char* n;
        double peakT;
        double peakI;
    };
    for (const Case& c : {Case{"1", 353, 2.56270e-12}, Case{"2", 362, 4.84256e-12}}) {
        const auto run = RecordRun({{"n", c.n}});
        EXPECT_TRUE(SameDouble(c.peakT, Peak(run.points).T)) << "n = " << c.n;
        EXPECT_TRUE(NearSixDigits(c.peakI, Peak(run.points).I)) << "n = " << c.n;
    }
}

// In the last case T = 200 equals the start, so that sweep is a single point.
TEST_F(Sweep, FirstPointDependsNeitherOnPrecisionNorOnHeatingRate) {
    const double first = RecordRun().points.front().I;
    for (const auto& overrides :
         {test::FieldOverrides{{"n", "1"}}, test::FieldOverrides{{"n", "2.5"}},
          test::FieldOverrides{{"n", "-3"}}, test::FieldOverrides{{"B", "-7"}},
          test::FieldOverrides{{"n", "1e6"}, {"T", "200"}}})
        EXPECT_TRUE(SameDouble(first, RecordRun(overrides).points.front().I));
}

// A start above the end gives no points and no error, and a start equal to the end gives one. From
// 200.5 the steps land on 200.5 and 201.5, and 202.5 is past T = 202.
TEST_F(Sweep, TemperatureRange) {
    EXPECT_TRUE(RecordRun({{"To", "401"}}).points.empty());
    EXPECT_EQ("", RecordRun({{"To", "401"}}).error);
    EXPECT_EQ(1u, RecordRun({{"To", "400"}}).points.size());

    const auto halves = RecordRun({{"To", "200.5"}, {"T", "202"}});
    ASSERT_EQ(2u, halves.points.size());
    EXPECT_TRUE(SameDouble(200.5, halves.points[0].T));
    EXPECT_TRUE(SameDouble(201.5, halves.points[1].T));
}

TEST_F(Sweep, FractionalPrecisionUsesTheWholeInteriorNodesOnly) {
    // n = 2.5: one interior node at To + h with h = (T − To)/2.5; the trapezoid
    // formula still weights every interval as h.
    const auto run = RecordRun({{"n", "2.5"}, {"T", "201"}});
    // h = (201 − 200) / 2.5 = 0.4, and the node counter is left at 2 after the loop.
    ASSERT_EQ(2u, run.points.size());
    EXPECT_TRUE(SameDouble(0.4, run.state.h));
    EXPECT_TRUE(SameDouble(2, run.state.i));
    const TscCalculationState& s = run.state;
    // The node value is rebuilt the same way the sum was built: the argument is formed in long
    // double, narrowed to double, and RoundedExp is applied, so the comparison with s.sum can be
    // bit-exact.
    const double boltzmannAtNode = static_cast<double>(RoundedExp(static_cast<double>(
        -static_cast<long double>(s.E_J) / (s.k * static_cast<long double>(200.4)))));
    EXPECT_TRUE(SameDouble(boltzmannAtNode, s.sum));
}

// With V = 1e13 the exponent drops below the range of the exponential from 319 K on, so every
// current from there up is exactly zero and every current below it is nonzero. Both directions are
// checked by comparing two booleans.
TEST_F(Sweep, CurrentsBelowTheExponentialRangeAreExactlyZero) {
    const auto fast = RecordRun({{"V", "1e13"}});
    EXPECT_TRUE(SameDouble(262, Peak(fast.points).T));
    EXPECT_TRUE(NearSixDigits(2.79265e-11, Peak(fast.points).I));
    for (const TscPoint& p : fast.points)
        EXPECT_EQ(p.T >= 319, p.I == 0) << "T = " << p.T;

    // Starting at 10 K, the Boltzmann factor underflows to zero up to 13 K and first becomes
    // nonzero at 14 K.
    const auto cold = RecordRun({{"To", "10"}});
    for (double T : {10.0, 11.0, 12.0, 13.0})
        EXPECT_TRUE(SameDouble(0, At(cold.points, T).I)) << "T = " << T;
    EXPECT_GT(At(cold.points, 14).I, 0);
    EXPECT_TRUE(NearSixDigits(6.20758e-269, At(cold.points, 15).I));
}

// pointsBefore counts the points delivered before the exception, and an empty errorType means the
// run ended normally. PrintTo makes gtest print a case by its name instead of its bytes.
struct FailureCase {
    const char* name;
    test::FieldOverrides fields;
    const char* errorType;
    std::size_t pointsBefore;
    int overflowReports;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

// Deriving from Sweep runs the separator SetUp for every parameter as well.
class SweepFailure : public Sweep, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SweepFailure, EndsTheRunAtTheRightStep) {
    const FailureCase& c = GetParam();
    const auto run = RecordRun(c.fields);
    EXPECT_EQ(c.errorType, run.errorType);
    EXPECT_EQ(c.pointsBefore, run.points.size());
    EXPECT_EQ(c.overflowReports, run.overflowReports);
}

// Each instance is named after its case's name, so the names must stay unique and valid as test
// names. With To = 500 above T = 400 no step runs, so the 0/0 in h is never evaluated.
INSTANTIATE_TEST_SUITE_P(
    Faults, SweepFailure,
    ::testing::Values(
        // 0/0 in h at the first step, where T − To is 0.
        FailureCase{"PrecisionZero", {{"n", "0"}}, "EInvalidOp", 0, 0},
        FailureCase{"PrecisionZeroWithoutSteps", {{"n", "0"}, {"To", "500"}}, "", 0, 0},
        // V / B_Ks after the integrand has been evaluated.
        FailureCase{"HeatingRateZero", {{"B", "0"}}, "EZeroDivide", 0, 0},
        FailureCase{"HeatingRateAndFrequencyZero", {{"B", "0"}, {"V", "0"}}, "EInvalidOp", 0, 0},
        // The first evaluation of the integrand divides by k · 0.
        FailureCase{"StartAtZero", {{"To", "0"}}, "EZeroDivide", 0, 0},
        FailureCase{"StartAtZeroWithoutEnergy", {{"To", "0"}, {"E", "0"}}, "EInvalidOp", 0, 0},
        // Every one of the 101 evaluations at the first step overflows, then
        // (inf + p) · h with h = 0 is invalid.
        FailureCase{
            "NegativeEnergyCold", {{"E", "-0.8"}, {"To", "10"}, {"T", "20"}}, "EInvalidOp", 0, 101},
        // A current beyond the double range, at the first step or later (292 K).
        FailureCase{"CurrentOverflowsAtOnce", {{"E", "-0.8"}, {"N", "1e302"}}, "EOverflow", 0, 0},
        FailureCase{"CurrentOverflowsLater",
                    {{"V", "1e13"}, {"B", "-2"}, {"S", "1e300"}},
                    "EOverflow",
                    92,
                    0},
        FailureCase{"DensityOverflows", {{"N", "1e305"}}, "EOverflow", 0, 0},
        // The node argument y = −e/(k·x) beyond the double range.
        FailureCase{
            "NodeArgumentOverflows", {{"To", "1e-320"}, {"T", "2"}, {"n", "1"}}, "EOverflow", 0, 0},
        FailureCase{"NotANumber", {{"V", "x"}}, "EConvertError", 0, 0}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Message() returns these exact texts for the invalid-operation, zero-divide and overflow faults.
TEST_F(Sweep, FaultMessages) {
    EXPECT_EQ("不正な浮動小数点数演算命令", RecordRun({{"n", "0"}}).error);
    EXPECT_EQ("0 による浮動小数点数除算", RecordRun({{"B", "0"}}).error);
    EXPECT_EQ("浮動小数点数のオーバーフロー", RecordRun({{"N", "1e305"}}).error);
}

// With B = 0 the fault comes at the first step: the counter has already reached 100, so the node
// loop finished before the division.
TEST_F(Sweep, StateKeepsItsValuesAtTheFault) {
    const auto run = RecordRun({{"B", "0"}});
    EXPECT_TRUE(SameDouble(200, run.state.T));
    EXPECT_TRUE(SameDouble(0, run.state.integral));
    EXPECT_TRUE(SameDouble(100, run.state.i));
    EXPECT_TRUE(SameDouble(0, run.state.I));  // never reached
}

// With E negative, only the first point at 200 K has a nonzero current, near 2.17e20, and all 200
// later points are exactly 0.
TEST_F(Sweep, NegativeEnergyGivesOneHugeCurrentThenZeros) {
    const auto run = RecordRun({{"E", "-0.8"}});
    ASSERT_EQ(201u, run.points.size());
    EXPECT_TRUE(NearSixDigits(2.17269e20, run.points[0].I));
    for (std::size_t index = 1; index < run.points.size(); ++index)
        EXPECT_TRUE(SameDouble(0, run.points[index].I)) << "T = " << run.points[index].T;
}

// previousWasReport is cleared after every point, so a report must come immediately before its own
// point. 82 reports cover T from 319 to 400 inclusive: 400 − 319 + 1 = 82.
TEST_F(Sweep, OverflowReportsComeBeforeTheirPointAndTheRunGoesOn) {
    // The exponent grows with T when B < 0: from 319 K on every current is +inf,
    // each after one report.
    const auto run = RecordRun({{"V", "1e13"}, {"B", "-2"}});
    EXPECT_EQ("", run.error);
    EXPECT_EQ(201u, run.points.size());
    EXPECT_EQ(82, run.overflowReports);
    bool previousWasReport = false;
    for (const auto& event : run.events) {
        if (event.overflow) {
            previousWasReport = true;
            continue;
        }
        EXPECT_EQ(event.point.T >= 319, previousWasReport) << "T = " << event.point.T;
        EXPECT_EQ(event.point.T >= 319, event.point.I == kInf) << "T = " << event.point.T;
        previousWasReport = false;
    }
}

TEST_F(Sweep, NeverEndingRunsAreStoppedBeforeTheyLoop) {
    // From 2^53 on, T + 1 rounds back to T: the point of 2^53 is delivered, then
    // the run ends instead of repeating it.
    const auto stuckT =
        RecordRun({{"To", "9007199254740992"}, {"T", "9007199254741000"}, {"n", "2"}});
    EXPECT_EQ("ENeverEndingRun", stuckT.errorType);
    EXPECT_EQ(kTemperatureStuckMessage, stuckT.error);
    EXPECT_EQ(1u, stuckT.points.size());

    const auto lateStuckT = RecordRun({{"To", "9007199254740990"}, {"T", "1e17"}, {"n", "1"}});
    EXPECT_EQ("ENeverEndingRun", lateStuckT.errorType);
    EXPECT_EQ(3u, lateStuckT.points.size());  // 2^53 − 2, 2^53 − 1 and 2^53, which sticks

    // A node counter that would have to pass 2^53 can never end its loop.
    const auto stuckI = RecordRun({{"n", "9007199254740994"}});
    EXPECT_EQ("ENeverEndingRun", stuckI.errorType);
    EXPECT_EQ(kNodeCounterStuckMessage, stuckI.error);
    // The counter check ends the run before any point is delivered.
    EXPECT_TRUE(stuckI.points.empty());
}

// At the upper bound Exponential already returns +inf and reports one overflow. At the lower bound
// it already returns exactly 0, and one step inside either bound the result stays finite or
// positive. The count stays at 2 after the underflow and zero calls, so only overflow is reported.
TEST(Exponential, RangeRule) {
    test::RecordedRun run;
    test::RecordingObserver observer(run);
    EXPECT_EQ(std::numeric_limits<Extended>::infinity(), Exponential(709.7822265625, observer));
    EXPECT_EQ(std::numeric_limits<Extended>::infinity(), Exponential(kInf, observer));
    EXPECT_EQ(2, run.overflowReports);
    EXPECT_TRUE(std::isfinite(Exponential(std::nextafter(709.7822265625, 0.0), observer)));
    EXPECT_EQ(0.0L, Exponential(-708.39599609375, observer));
    EXPECT_EQ(0.0L, Exponential(-kInf, observer));
    EXPECT_GT(Exponential(std::nextafter(-708.39599609375, 0.0), observer), 0.0L);
    EXPECT_EQ(1.0L, Exponential(0.0, observer));
    EXPECT_EQ(2, run.overflowReports);
}

}  // namespace
}  // namespace tsc
