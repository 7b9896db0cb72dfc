#include "presentation/FitNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct UncertaintyCase {
    double value;
    double sigma;
    const char* text;
};

TEST(FitNumberTextTest, ValueWithUncertainty) {
    const UncertaintyCase cases[] = {
        // Basic: two digits of the error, the value to the same place.
        {0.80123, 0.00234, "0.8012 ± 0.0023"},
        {12346, 230, "12350 ± 230"},
        // An exact tie rounds to even: 1234.5 tens -> 1234 tens.
        {12345, 230, "12340 ± 230"},
        {1e13, 2e11, "(1.000 ± 0.020)E13"},
        {1.234e8, 3.4e6, "(1.234 ± 0.034)E8"},
        {-0.5, 0.012, "-0.500 ± 0.012"},
        {2.5e-5, 1.04e-7, "(2.500 ± 0.010)E-5"},
        // The error's second digit: the double nearest 0.0995 lies above the
        // half (0.09950000000000000483), so it carries into a new digit.
        {1.0, 0.09949, "1.000 ± 0.099"},
        {1.0, 0.0995, "1.00 ± 0.10"},
        // The value's rounding carries into a new leading digit.
        {9.996, 0.004, "9.9960 ± 0.0040"},
        {9.99996, 0.004, "10.0000 ± 0.0040"},
        {999999.99996, 0.004, "(1.0000000000 ± 0.0000000040)E6"},
        {999999.7, 0.5, "999999.70 ± 0.50"},
        // Value below the error's last digit: 0, or one unit there.
        {0.004, 3, "0.0 ± 3.0"},
        {-0.004, 3, "0.0 ± 3.0"},
        {0.06, 3, "0.1 ± 3.0"},
        // The sign of the error does not matter; a fixed parameter has none.
        {0.8, -0.0012, "0.8000 ± 0.0012"},
        {0.8, 0, "0.8"},
        {0.8, kNaN, "0.8 ± NAN"},
        {0.8, kInf, "0.8 ± INF"},
        {kInf, 1, "INF"},
    };
    for (const UncertaintyCase& c : cases)
        EXPECT_EQ(tsc::ValueWithUncertainty(c.value, c.sigma, '.'), c.text)
            << c.value << " ± " << c.sigma;
    EXPECT_EQ(tsc::ValueWithUncertainty(0.80123, 0.00234, ','), "0,8012 ± 0,0023");
}

TEST(FitNumberTextTest, SignificantAndFixed) {
    EXPECT_EQ(tsc::SignificantText(1.23456e-11, 4, '.'), "1.235E-11");
    EXPECT_EQ(tsc::SignificantText(331.237, 4, '.'), "331.2");
    EXPECT_EQ(tsc::SignificantText(0.99987, 3, '.'), "1.00");
    EXPECT_EQ(tsc::SignificantText(123456, 3, '.'), "123000");
    EXPECT_EQ(tsc::SignificantText(-1234567, 3, '.'), "-1.23E6");
    EXPECT_EQ(tsc::SignificantText(0.000123, 2, ','), "1,2E-4");
    EXPECT_EQ(tsc::SignificantText(-kInf, 2, '.'), "-INF");
    // 0.125 is exact in binary: the C library's round-half-even keeps 0.12.
    EXPECT_EQ(tsc::FixedText(0.125, 2, '.'), "0.12");
    EXPECT_EQ(tsc::FixedText(331.237, 2, ','), "331,24");
    EXPECT_EQ(tsc::FixedText(1e20, 0, '.'), "100000000000000000000");
}

}  // namespace
