#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

// The one tolerance of the fitting tests: a value within `relative` of the
// expected one. Each use says beside it why that much.
namespace tsc::test {

inline ::testing::AssertionResult WithinRelative(double expected, double actual, double relative) {
    if (std::fabs(actual - expected) <= relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Describe(expected) << " within "
                                         << relative << " relative, got " << Describe(actual);
}

}  // namespace tsc::test
