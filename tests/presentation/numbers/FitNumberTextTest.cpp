#include "presentation/numbers/FitNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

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
