/*
 * Tests three chart helpers. AutomaticAxisRange turns an Extent filled through Include into an
 * axis range. FormatWithChartPattern groups digits in thousands and rounds half away from zero to
 * at most three decimals. AxisTickLabels keeps that pattern only when every tick is shown by it,
 * and otherwise switches to labels that show the value. The grouping mark is the other of '.' and
 * ',' from the decimal separator given.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "presentation/AxisTickLabels.h"
#include "presentation/ChartAxisRange.h"

namespace tsc {
namespace {

struct RangeCase {
    const char* name;
    std::vector<double> values;
    double lower;
    double upper;
};

class AutomaticRange : public ::testing::TestWithParam<RangeCase> {};

// An Extent with no values included still yields a range: −1 to 1, as the NoPoints case shows.
TEST_P(AutomaticRange, CoversExactlyTheValuesOrCentresThem) {
    Extent extent;
    for (const double v : GetParam().values)
        extent.Include(v);
    const AxisRange range = AutomaticAxisRange(extent);
    EXPECT_TRUE(test::SameDouble(GetParam().lower, range.lower));
    EXPECT_TRUE(test::SameDouble(GetParam().upper, range.upper));
}

// A zero-width range widens by 10 % of the value: 300 gives 270 to 330, and −5 gives −5.5 to −4.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticRange,
    ::testing::Values(
        // No margin: the ends are the extreme values themselves, whatever their order.
        RangeCase{"DefaultRunTemperatures", {200, 201, 399, 400}, 200, 400},
        RangeCase{"UnorderedCurrents", {3e-20, 1.5e-11, 1.2e-20}, 1.2e-20, 1.5e-11},
        RangeCase{"Negative", {-2, 5, -7}, -7, 5},
        // Zero ranges: ±10 % of the value (exact for these), ±1 around zero.
        RangeCase{"SinglePoint", {300}, 270, 330}, RangeCase{"AllEqual", {-5, -5, -5}, -5.5, -4.5},
        RangeCase{"AllZero", {0, 0}, -1, 1}, RangeCase{"NoPoints", {}, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct PatternCase {
    double value;
    char separator;
    const char* text;
};

class ChartPattern : public ::testing::TestWithParam<PatternCase> {};

// 0.1 + 0.2 is 0.30000000000000004, which the three-decimal rounding shows as "0.3".
TEST_P(ChartPattern, GroupsDigitsAndKeepsAtMostThreeDecimals) {
    EXPECT_EQ(GetParam().text, FormatWithChartPattern(GetParam().value, GetParam().separator))
        << "value " << test::Describe(GetParam().value);
}

// With ',' as the decimal separator the digits are grouped with '.', as in "1.234,5".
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

// Under the pattern 5e-12 would read "0" like the zero tick, so the whole axis uses E notation
// with the given separator, as in "1,5E-11". For 1000.0001 the pattern would give "1,000", so
// those labels lose the grouping as well.
TEST_P(TickLabels, KeepThePatternOnlyWhereItShowsEveryTick) {
    EXPECT_EQ(GetParam().labels, AxisTickLabels(GetParam().ticks, GetParam().separator));
}

// Each instance is named after its case's name, so the names must stay unique.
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

}  // namespace
}  // namespace tsc
