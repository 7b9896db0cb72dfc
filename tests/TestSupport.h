#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

// Shared comparison helpers. Doubles compare bit for bit unless a test says why not.
namespace tsc::test {

inline std::string Describe(double value) {
    std::ostringstream out;
    out << std::setprecision(17) << value;
    return out.str();
}

inline ::testing::AssertionResult SameDouble(double expected, double actual) {
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << Describe(expected) << ", got " << Describe(actual);
}

// For figures quoted to six significant digits (published curve values): the
// computation is exact, the reference figure is not.
inline ::testing::AssertionResult NearSixDigits(double expected, double actual) {
    if (std::fabs(actual - expected) <= 5e-6 * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected about " << Describe(expected) << ", got " << Describe(actual);
}

}  // namespace tsc::test
