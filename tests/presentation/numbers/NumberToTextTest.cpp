#include "presentation/numbers/NumberToText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "TestSupport.h"

namespace tsc {
namespace {

struct Case {
    double value;
    const char* text;
};

class NumberToTextCase : public ::testing::TestWithParam<Case> {};

TEST_P(NumberToTextCase, WithPointSeparator) {
    EXPECT_EQ(GetParam().text, NumberToText(GetParam().value, '.'))
        << "value " << test::Describe(GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Plain, NumberToTextCase,
    ::testing::Values(Case{200, "200"}, Case{400, "400"}, Case{200.5, "200.5"}, Case{0.1, "0.1"},
                      Case{1e14, "100000000000000"}, Case{999999999999999, "999999999999999"},
                      Case{0.0001, "0.0001"}, Case{0.00012345, "0.00012345"}, Case{-1.5, "-1.5"},
                      // 1 + 0.1 + 0.1 …: the small errors of repeated sums stay below 15 digits.
                      Case{1.1, "1.1"}, Case{2.1000000000000001, "2.1"}));

INSTANTIATE_TEST_SUITE_P(
    RoundedTo15Digits, NumberToTextCase,
    ::testing::Values(Case{0.1 + 0.2, "0.3"},  // 0.300000000000000044…
                      Case{1.0 / 3, "0.333333333333333"}, Case{2.0 / 3, "0.666666666666667"},
                      Case{123456789012345.6, "123456789012346"},
                      // 999999999999999.5: the 16th digit 5 carries out of the first digit.
                      Case{999999999999999.5, "1E15"},
                      // 9.99999999999999912e-5 rounds up into the plain range below one.
                      Case{0.00009999999999999999, "0.0001"},
                      // An exact halfway case at 15 digits goes away from zero, not to even.
                      Case{1234567890123445, "1.23456789012345E15"},
                      // 4.589194859026274997404…: 18 digits give …27500, whose 16th digit 5
                      // rounds up; rounding the exact value straight to 15 digits would not.
                      Case{4.589194859026275, "4.58919485902628"}));

INSTANTIATE_TEST_SUITE_P(
    Scientific, NumberToTextCase,
    ::testing::Values(Case{1e15, "1E15"}, Case{1234567890123456, "1.23456789012346E15"},
                      Case{9.999999999999e-5, "9.999999999999E-5"}, Case{1e-5, "1E-5"},
                      Case{1.2e-20, "1.2E-20"}, Case{1.5e-20, "1.5E-20"}, Case{1e100, "1E100"},
                      Case{-1e-5, "-1E-5"}, Case{DBL_MAX, "1.79769313486232E308"},
                      Case{4.9406564584124654e-324, "4.94065645841247E-324"},
                      Case{-1.2345678901234567e-300, "-1.23456789012346E-300"}));

INSTANTIATE_TEST_SUITE_P(Special, NumberToTextCase,
                         ::testing::Values(Case{0.0, "0"}, Case{-0.0, "0"},
                                           Case{std::numeric_limits<double>::infinity(), "INF"},
                                           Case{-std::numeric_limits<double>::infinity(), "-INF"},
                                           Case{std::numeric_limits<double>::quiet_NaN(), "NAN"},
                                           Case{-std::numeric_limits<double>::quiet_NaN(), "NAN"}));

TEST(NumberToText, WritesTheGivenSeparator) {
    EXPECT_EQ("200,5", NumberToText(200.5, ','));
    EXPECT_EQ("1,5E-20", NumberToText(1.5e-20, ','));
    EXPECT_EQ("0,0001", NumberToText(0.0001, ','));
}

// The shift moves the decimal point of the 15 rounded digits and picks the
// layout for the shifted exponent; it never rounds again.
TEST(NumberToText, DecimalShiftMovesThePointOfTheRoundedDigits) {
    EXPECT_EQ("2.5E300", NumberToText(2.5, '.', 300));
    EXPECT_EQ("3E-321", NumberToText(0.1 + 0.2, '.', -320));  // 0.3 first, then shifted
    EXPECT_EQ("150000000000000", NumberToText(1.5, '.', 14));
    EXPECT_EQ("1.5E15", NumberToText(1.5, '.', 15));
    EXPECT_EQ("0.00015", NumberToText(1.5, '.', -4));
    EXPECT_EQ("1,5E-5", NumberToText(1.5, ',', -5));
    EXPECT_EQ("-1.23456789012346E-286", NumberToText(-123456789012345.6, '.', -300));
    EXPECT_EQ("0", NumberToText(0.0, '.', 9));
    EXPECT_EQ("INF", NumberToText(std::numeric_limits<double>::infinity(), '.', 9));
}

TEST(NumberToText, LongestFormIs22Characters) {
    EXPECT_EQ("-1.23456789012346E-100", NumberToText(-1.23456789012345678e-100, '.'));
}

}  // namespace
}  // namespace tsc
