#include "presentation/numbers/FitNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FitNumberTextTest, Significant) {
    const struct {
        double value;
        int digits;
        char separator;
        const char* text;
    } cases[] = {
        {1.23456e-11, 4, '.', "1.235E-11"},
        {331.237, 4, '.', "331.2"},
        {331.237, 4, ',', "331,2"},
        {0.99987, 3, '.', "1.00"},
        {123456, 3, '.', "123000"},
        {-1234567, 3, '.', "-1.23E6"},
        {0.000123, 2, ',', "1,2E-4"},
        {3.34e-5, 3, ',', "3,34E-5"},
        {0.001, 1, '.', "0.001"},
        {0.0, 3, '.', "0.00"},
        {-0.0, 3, '.', "-0.00"},
        // 2.5 is exact: the tie goes to even.
        {2.5, 1, '.', "2"},
        {-kInf, 2, '.', "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, tsc::SignificantText(c.value, c.digits, c.separator))
            << c.value << " to " << c.digits;
}

TEST(FitNumberTextTest, Fixed) {
    const struct {
        double value;
        int decimals;
        char separator;
        const char* text;
    } cases[] = {
        // 0.125 is exact in binary: the tie goes to even.
        {0.125, 2, '.', "0.12"},
        {0.375, 2, '.', "0.38"},
        {331.237, 2, ',', "331,24"},
        {331.237, 2, '.', "331.24"},
        {1e20, 0, '.', "100000000000000000000"},
        // A small negative value rounded away keeps its sign.
        {-0.004, 2, '.', "-0.00"},
        {0.0, 1, ',', "0,0"},
        {9.996, 2, '.', "10.00"},
        {kInf, 2, '.', "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, tsc::FixedText(c.value, c.decimals, c.separator))
            << c.value << " to " << c.decimals << " decimals";
}

// As tscsim-cli prints Tm (6 significant digits), with the window's
// separator; an absurd temperature takes an exponent rather than tens of digits.
TEST(FitNumberTextTest, PeakTemperature) {
    EXPECT_EQ("330.126", tsc::PeakTemperatureText(330.126, '.'));
    EXPECT_EQ("330,126", tsc::PeakTemperatureText(330.126, ','));
    EXPECT_EQ("512,2", tsc::PeakTemperatureText(512.2, ','));
    EXPECT_EQ("1e+06", tsc::PeakTemperatureText(999999.996, '.'));
    EXPECT_EQ("1e+47", tsc::PeakTemperatureText(1e47, ','));
    EXPECT_EQ("-273.15", tsc::PeakTemperatureText(-273.15, '.'));
    EXPECT_EQ("NAN", tsc::PeakTemperatureText(std::numeric_limits<double>::quiet_NaN(), '.'));
}

}  // namespace
