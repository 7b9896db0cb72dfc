#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "presentation/numbers/AxisTickLabels.h"
#include "presentation/axes/ChartAxisRange.h"

namespace tsc {
namespace {

struct RangeCase {
    const char* name;
    std::vector<double> values;
    double lower;
    double upper;
};

class AutomaticRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AutomaticRange, CoversExactlyTheValuesOrCentresThem) {
    Extent extent;
    for (const double v : GetParam().values)
        extent.Include(v);
    const AxisRange range = AutomaticAxisRange(extent);
    EXPECT_TRUE(test::SameDouble(GetParam().lower, range.lower));
    EXPECT_TRUE(test::SameDouble(GetParam().upper, range.upper));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticRange,
    ::testing::Values(
        // No margin: the ends are the extreme values themselves, whatever their order.
        RangeCase{"DefaultRunTemperatures", {200, 201, 399, 400}, 200, 400},
        RangeCase{"UnorderedCurrents", {3e-20, 1.5e-11, 1.2e-20}, 1.2e-20, 1.5e-11},
        RangeCase{"Negative", {-2, 5, -7}, -7, 5},
        // Zero ranges: ±10 % of the value (exact for these), ±1 around zero.
        RangeCase{"SinglePoint", {300}, 270, 330}, RangeCase{"AllEqual", {-5, -5, -5}, -5.5, -4.5},
        RangeCase{"AllZero", {0, 0}, -1, 1}, RangeCase{"NoPoints", {}, -1, 1},
        // +10 % of the largest double would overflow: the range stops at it.
        RangeCase{"SingleLargestDouble",
                  {1.7976931348623157e308},
                  1.7976931348623157e308 - 1.7976931348623157e308 * 0.1,
                  1.7976931348623157e308}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomaticRange, LogarithmicCentresByAFactorOfTen) {
    Extent one;
    one.Include(1e-12);
    const AxisRange single = AutomaticAxisRange(one, CurrentScale::Logarithmic);
    EXPECT_TRUE(test::SameDouble(1e-13, single.lower));
    EXPECT_TRUE(test::SameDouble(1e-11, single.upper));
    Extent largest;
    largest.Include(1.7976931348623157e308);
    const AxisRange top = AutomaticAxisRange(largest, CurrentScale::Logarithmic);
    EXPECT_TRUE(test::SameDouble(1.7976931348623157e307, top.lower));
    EXPECT_TRUE(test::SameDouble(1.7976931348623157e308, top.upper));
    const AxisRange none = AutomaticAxisRange(Extent{}, CurrentScale::Logarithmic);
    EXPECT_TRUE(test::SameDouble(0.1, none.lower));
    EXPECT_TRUE(test::SameDouble(10, none.upper));
}

// Shown values only place points on the screen; a scaling that is off by an
// ulp moves nothing there. Labels do not come from them (ListingFormTickLabels).
::testing::AssertionResult SameForDrawing(double expected, double actual) {
    if (std::fabs(actual - expected) <= 4e-16 * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << test::Describe(expected) << ", got " << test::Describe(actual);
}

struct ShownCase {
    const char* name;
    CurrentScale scale;
    AxisRange currents;
    int exponent;
    AxisRange shown;
    bool smallestLeftOut;
};

class ShownCurrents : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownCurrents, StayWithinWhatThePlotCanScale) {
    const ShownCase& c = GetParam();
    const ShownCurrentAxis shown = ShowCurrents(c.currents, c.scale);
    EXPECT_EQ(c.exponent, shown.exponent);
    EXPECT_TRUE(SameForDrawing(c.shown.lower, shown.range.lower));
    EXPECT_TRUE(SameForDrawing(c.shown.upper, shown.range.upper));
    EXPECT_EQ(c.smallestLeftOut, shown.smallestLeftOut);
}

constexpr CurrentScale kLin = CurrentScale::Linear;
constexpr CurrentScale kLog = CurrentScale::Logarithmic;

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownCurrents,
    ::testing::Values(
        ShownCase{"DefaultRun", kLin, {1.2e-20, 1.5e-11}, 0, {1.2e-20, 1.5e-11}, false},
        ShownCase{"JustBelowE15", kLin, {0, 9e14}, 0, {0, 9e14}, false},
        ShownCase{"FromE15", kLin, {0, 1e15}, 15, {0, 1}, false},
        // The fault mended: beyond 1e250 the plot kept its old range.
        ShownCase{"Huge", kLin, {1e-20, 5e300}, 300, {5e-300, 5}, false},
        // The plot refuses ends whose quotient overflows; the near-zero end moves.
        ShownCase{"SubnormalBottom",
                  kLin,
                  {4.9406564584124654e-324, 1e-11},
                  0,
                  {1e-11 * 1e-300, 1e-11},
                  false},
        ShownCase{"SubnormalTop",
                  kLin,
                  {-1e-11, -4.9406564584124654e-324},
                  0,
                  {-1e-11, -1e-11 * 1e-300},
                  false},
        ShownCase{"HugeNegative", kLin, {-3e260, -1e260}, 260, {-3, -1}, false},
        ShownCase{"LargestDouble",
                  kLin,
                  {0, 1.7976931348623157e308},
                  308,
                  {0, 1.7976931348623157},
                  false},
        // Spans below about 1e-280 are refused as well.
        ShownCase{"Tiny", kLin, {1e-290, 3e-290}, -290, {1, 3}, false},
        ShownCase{"LogDefaultRun", kLog, {1e-20, 1e-11}, 0, {1e-20, 1e-11}, false},
        ShownCase{"LogManyDecades", kLog, {1e-300, 1e-11}, 0, {1e-300, 1e-11}, false},
        // More than 300 decades: the top 300 are shown, from the top's decade.
        ShownCase{"LogHuge", kLog, {1e-20, 1e300}, 300, {1e-300, 1}, true},
        ShownCase{
            "LogDownToSubnormal", kLog, {4.9406564584124654e-324, 1e-11}, -11, {1e-300, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PatternCase {
    double value;
    char separator;
    const char* text;
};

class ChartPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ChartPattern, GroupsDigitsAndKeepsAtMostThreeDecimals) {
    EXPECT_EQ(GetParam().text, FormatWithChartPattern(GetParam().value, GetParam().separator))
        << "value " << test::Describe(GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartPattern,
    ::testing::Values(PatternCase{0, '.', "0"}, PatternCase{-0.0, '.', "0"},
                      PatternCase{100, '.', "100"}, PatternCase{0.5, '.', "0.5"},
                      PatternCase{1234.5, '.', "1,234.5"}, PatternCase{1234567, '.', "1,234,567"},
                      PatternCase{-1234.25, '.', "-1,234.25"}, PatternCase{0.1 + 0.2, '.', "0.3"},
                      // 2.0625 is exact in binary: a true half, rounded away from zero.
                      PatternCase{2.0625, '.', "2.063"}, PatternCase{-2.0625, '.', "-2.063"},
                      // 999.9995 is 999.99950000000001…: up, carrying into a new group.
                      PatternCase{999.9995, '.', "1,000"},
                      // Below half a thousandth nothing is left, and no "-0" either.
                      PatternCase{3e-11, '.', "0"}, PatternCase{-0.0004, '.', "0"},
                      PatternCase{0.0005, '.', "0.001"},
                      PatternCase{1e20, '.', "100,000,000,000,000,000,000"},
                      PatternCase{1234.5, ',', "1.234,5"}));

struct TicksCase {
    const char* name;
    std::vector<double> ticks;
    char separator;
    std::vector<std::string> labels;
};

class TickLabels : public ::testing::TestWithParam<TicksCase> {};

TEST_P(TickLabels, KeepThePatternOnlyWhereItShowsEveryTick) {
    EXPECT_EQ(GetParam().labels, AxisTickLabels(GetParam().ticks, GetParam().separator));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickLabels,
    ::testing::Values(
        TicksCase{
            "Temperatures", {200, 250, 300, 350, 400}, '.', {"200", "250", "300", "350", "400"}},
        TicksCase{"Thousands", {1000, 1500, 2000}, '.', {"1,000", "1,500", "2,000"}},
        // A tick computed as 3 × 0.1 is still shown by "0.3".
        TicksCase{"StepMultiples", {0.1, 0.2, 0.30000000000000004}, '.', {"0.1", "0.2", "0.3"}},
        TicksCase{"NoTicks", {}, '.', {}},
        // The fault mended: under the pattern all of these read "0".
        TicksCase{"CurrentsBelowAMilliampere",
                  {0, 5e-12, 1e-11, 1.5e-11},
                  '.',
                  {"0", "5E-12", "1E-11", "1.5E-11"}},
        TicksCase{"AroundZero", {-2e-11, 0, 2e-11}, '.', {"-2E-11", "0", "2E-11"}},
        TicksCase{"LoneSmallTick", {1e-11}, '.', {"1E-11"}},
        // Distinct under the pattern ("0.003", "0.005", "0.008") but two of them wrong.
        TicksCase{
            "ThousandthsWouldLie", {0.0025, 0.005, 0.0075}, '.', {"0.0025", "0.005", "0.0075"}},
        TicksCase{"FineStepsOnALargeValue",
                  {1000.0001, 1000.0002, 1000.0003},
                  '.',
                  {"1000.0001", "1000.0002", "1000.0003"}},
        TicksCase{"CommaSeparatorPattern", {0.5, 1, 1.5}, ',', {"0,5", "1", "1,5"}},
        TicksCase{"CommaSeparatorMended", {1e-11, 1.5e-11}, ',', {"1E-11", "1,5E-11"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Labels of a shown axis: the tick's own 15 digits, point moved by the exponent;
// multiplying by 10^exponent instead would round (2.5 × 1e-310 is subnormal).
TEST(TickLabels, ListingFormGivesTrueValues) {
    const std::vector<double> steps = {0, 0.5, 1, 1.5, 0.30000000000000004};
    EXPECT_EQ((std::vector<std::string>{"0", "5E299", "1E300", "1.5E300", "3E299"}),
              ListingFormTickLabels(steps, '.', 300));
    EXPECT_EQ((std::vector<std::string>{"2.5E-310", "-7.5E-310"}),
              ListingFormTickLabels({2.5, -7.5}, '.', -310));
    // Decades computed by repeated multiplication, as a logarithmic axis does.
    EXPECT_EQ((std::vector<std::string>{"1E-20", "1E-19", "1E-18"}),
              ListingFormTickLabels({1e-20, 1e-20 * 10, 1e-20 * 10 * 10}, '.', 0));
    EXPECT_EQ((std::vector<std::string>{"100", "1000"}),
              ListingFormTickLabels({100, 1000}, '.', 0));
    EXPECT_EQ((std::vector<std::string>{"1,5E300"}), ListingFormTickLabels({1.5}, ',', 300));
}

}  // namespace
}  // namespace tsc
