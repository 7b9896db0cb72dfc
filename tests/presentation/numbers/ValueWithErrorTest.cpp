#include "presentation/numbers/ValueWithError.h"

#include <gtest/gtest.h>

#include <limits>

namespace tsc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    double value;
    double error;
    const char* report;
    const char* window;
};

void ExpectBothStyles(const Case& c) {
    EXPECT_EQ(c.report, ValueWithError(c.value, c.error, ErrorTextStyle::Report))
        << c.value << " ± " << c.error;
    EXPECT_EQ(c.window, ValueWithError(c.value, c.error, ErrorTextStyle::Window, '.'))
        << c.value << " ± " << c.error;
}

TEST(ValueWithErrorTest, PlainForm) {
    const Case cases[] = {
        // Two digits of the error, the value to the same place.
        {0.80123, 0.00234, "0.8012 ± 0.0023", "0.8012 ± 0.0023"},
        {1.00012345, 0.00123, "1.0001 ± 0.0012", "1.0001 ± 0.0012"},
        {12346, 230, "12350 ± 230", "12350 ± 230"},
        {-0.5, 0.012, "-0.500 ± 0.012", "-0.500 ± 0.012"},
        // Exact ties go to even: 1234.5 tens -> 1234 tens, 417.5 -> 418.
        {12345, 230, "12340 ± 230", "12340 ± 230"},
        {417.5, 12, "418 ± 12", "418 ± 12"},
        // The error's second digit: the double nearest 0.0995 lies above the
        // half (0.09950000000000000483), so it carries into a new digit.
        {1.0, 0.09949, "1.000 ± 0.099", "1.000 ± 0.099"},
        {1.0, 0.0995, "1.00 ± 0.10", "1.00 ± 0.10"},
        {0.5432, 0.0995, "0.54 ± 0.10", "0.54 ± 0.10"},
        // The value's rounding carries into a new leading digit.
        {9.996, 0.004, "9.9960 ± 0.0040", "9.9960 ± 0.0040"},
        {9.99996, 0.004, "10.0000 ± 0.0040", "10.0000 ± 0.0040"},
        {999999.7, 0.5, "999999.70 ± 0.50", "999999.70 ± 0.50"},
        // The error's sign does not matter.
        {0.8, -0.0012, "0.8000 ± 0.0012", "0.8000 ± 0.0012"},
        // Twelve characters are the most a plain text takes.
        {0.8, 1.2e-9, "0.8000000000 ± 0.0000000012", "0.8000000000 ± 0.0000000012"},
    };
    for (const Case& c : cases)
        ExpectBothStyles(c);
    EXPECT_EQ("0,8012 ± 0,0023", ValueWithError(0.80123, 0.00234, ErrorTextStyle::Window, ','));
    EXPECT_EQ("0.8012 ± 0.0023", ValueWithError(0.80123, 0.00234, ErrorTextStyle::Report, ','));
}

// A value whose first digit lies below the error's last digit keeps that
// digit: rounded at the error's place it would read as zeros ("0000 ± 26000"
// for b = 3 of a 13-peak fit), as if known to be zero.
TEST(ValueWithErrorTest, ValueBelowTheErrorsLastDigitKeepsItsFirstDigit) {
    const Case cases[] = {
        {3, 26000, "3 ± 26000", "3 ± 26000"},
        {2.636, 240, "3 ± 240", "3 ± 240"},
        {-0.004, 3, "-0.004 ± 3.0", "-0.004 ± 3.0"},
        {0.06, 3, "0.06 ± 3.0", "0.06 ± 3.0"},
        {600, 26000, "600 ± 26000", "600 ± 26000"},
        // 9.7 to one digit carries into the tens, the error's place.
        {9.7, 240, "10 ± 240", "10 ± 240"},
        // At the error's place already: rounded there, trailing zeros are its place.
        {1234, 26000, "1000 ± 26000", "1000 ± 26000"},
        {0.4, 2.6, "0.4 ± 2.6", "0.4 ± 2.6"},
        // Zero is "0", or zeros down to an error's place below 1.
        {0, 450, "0 ± 450", "0 ± 450"},
        {0, 0.0026, "0.0000 ± 0.0026", "0.0000 ± 0.0026"},
        // A first digit below 1e-3 takes an exponent of its own.
        {1e-9, 0.026, "1e-09 ± 2.6e-02", "1E-9 ± 2.6E-2"},
    };
    for (const Case& c : cases)
        ExpectBothStyles(c);
    EXPECT_EQ("-0,004 ± 3,0", ValueWithError(-0.004, 3, ErrorTextStyle::Window, ','));
}

TEST(ValueWithErrorTest, ExponentForm) {
    const Case cases[] = {
        {1.2345e12, 5.6789e9, "1.2345e+12 ± 5.7e+09", "(1.2345 ± 0.0057)E12"},
        {1e13, 2e11, "1.000e+13 ± 2.0e+11", "(1.000 ± 0.020)E13"},
        {1.234e8, 3.4e6, "1.234e+08 ± 3.4e+06", "(1.234 ± 0.034)E8"},
        {2.5e-5, 1.04e-7, "2.500e-05 ± 1.0e-07", "(2.500 ± 0.010)E-5"},
        {-1.5e-20, 2e-22, "-1.500e-20 ± 2.0e-22", "(-1.500 ± 0.020)E-20"},
        {9.99996e12, 5.6e8, "9.99996e+12 ± 5.6e+08", "(9.99996 ± 0.00056)E12"},
        // Rounding up to the next power of ten keeps the error's last place, 10^7.
        {9.999996e12, 5.6e8, "1.000000e+13 ± 5.6e+08", "(1.000000 ± 0.000056)E13"},
        {999999.99996, 0.004, "1.0000000000e+06 ± 4.0e-03", "(1.0000000000 ± 0.0000000040)E6"},
        // Thirteen characters: too long for the plain form.
        {0.8, 1.2e-10, "0.80000000000 ± 1.2e-10", "(8.0000000000 ± 0.0000000012)E-1"},
        // An error beyond the value: one exponent, the error's.
        {2.2e12, 5e13, "2e+12 ± 5.0e+13", "(0.2 ± 5.0)E13"},
        // An error decades above the value: the value keeps its first digit,
        // the error its exponent, never 62 digits.
        {1, 70358538437806615357966320143462119163958872006618664285503488.0, "1 ± 7.0e+61",
         "1 ± 7.0E61"},
        {0.25, 3e6, "0.2 ± 3.0e+06", "0.2 ± 3.0E6"},
        {4.5e10, 3e13, "4e+10 ± 3.0e+13", "4E10 ± 3.0E13"},
        // An error below what the double holds: the value to its 17 digits.
        {1, 1e-20, "1.0000000000000000 ± 1.0e-20", "1.0000000000000000 ± 1.0E-20"},
    };
    for (const Case& c : cases)
        ExpectBothStyles(c);
}

TEST(ValueWithErrorTest, HeldAndUnknownErrors) {
    const Case cases[] = {
        {0.5, 0, "0.5 (fixed)", "0.5"},
        {1.23456789e12, 0, "1.23457e+12 (fixed)", "1234567890000"},
        // Unknown: the value to 6 significant digits, never "NAN" or its 17 digits.
        {0.8, kNaN, "0.8 ± ?", "0.8 ± ?"},
        {0.8, kInf, "0.8 ± ?", "0.8 ± ?"},
        {1.00012345, kNaN, "1.00012 ± ?", "1.00012 ± ?"},
        {1.23456789e12, kNaN, "1.23457e+12 ± ?", "1.23457E12 ± ?"},
        {999999.7, -kInf, "1e+06 ± ?", "1E6 ± ?"},
        {kInf, 1, "inf", "INF"},
    };
    for (const Case& c : cases)
        ExpectBothStyles(c);
    EXPECT_EQ("1,23457E12 ± ?", ValueWithError(1.23456789e12, kNaN, ErrorTextStyle::Window, ','));
}

}  // namespace
}  // namespace tsc
