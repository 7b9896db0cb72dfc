#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "TestSupport.h"
#include "core/ExtendedArithmetic.h"

namespace tsc {
namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

TEST(ArithmeticModel, FaultsOfTheFourOperations) {
    // Invalid operations.
    EXPECT_THROW(Div(0.0L, 0.0L), EInvalidOp);
    EXPECT_THROW(Sub(kInf, kInf), EInvalidOp);
    EXPECT_THROW(Add(kInf, -kInf), EInvalidOp);
    EXPECT_THROW(Mul(0.0L, kInf), EInvalidOp);
    EXPECT_THROW(Div(kInf, kInf), EInvalidOp);
    EXPECT_THROW(Div(-0.0L, 0.0L), EInvalidOp);
    // A finite non-zero number divided by zero, of either sign.
    EXPECT_THROW(Div(1.0L, 0.0L), EZeroDivide);
    EXPECT_THROW(Div(-1e-300L, -0.0L), EZeroDivide);
    // Overflow beyond the extended range, only from finite operands.
    EXPECT_THROW(Mul(1e4000L, 1e4000L), EOverflow);
    EXPECT_THROW(Add(LDBL_MAX, LDBL_MAX), EOverflow);
    EXPECT_THROW(Div(1e4000L, 1e-4000L), EOverflow);
}

TEST(ArithmeticModel, InfinitiesComputeOnWithoutFault) {
    EXPECT_EQ(Add(kInf, 1.0L), kInf);
    EXPECT_EQ(Mul(kInf, -2.0L), -kInf);
    EXPECT_EQ(Div(1.0L, kInf), 0.0L);
    EXPECT_EQ(Div(kInf, 0.0L), kInf);  // no division by zero: the dividend is not finite
    EXPECT_TRUE(test::SameDouble(std::numeric_limits<double>::infinity(), Store(kInf)));
}

TEST(ArithmeticModel, UnderflowIsNeverAFault) {
    EXPECT_EQ(Mul(1e-4000L, 1e-4000L), 0.0L);
    EXPECT_TRUE(test::SameDouble(0.0, Store(1e-400L)));
    EXPECT_TRUE(test::SameDouble(4.9406564584124654e-324, Store(5e-324L)));  // subnormal
}

TEST(ArithmeticModel, StoreRoundsOnceToNearestEven) {
    // Beyond the double range but within the extended range: the store overflows.
    EXPECT_THROW(Store(1e309L), EOverflow);
    EXPECT_THROW(Store(-1e309L), EOverflow);
    // DBL_MAX plus just under half its ulp still rounds down to DBL_MAX ...
    const Extended halfUlp = 0x1p970L;
    EXPECT_TRUE(test::SameDouble(DBL_MAX, Store(static_cast<Extended>(DBL_MAX) + halfUlp / 2)));
    // ... exactly half its ulp is a tie that goes to even, which is beyond the range.
    EXPECT_THROW(Store(static_cast<Extended>(DBL_MAX) + halfUlp), EOverflow);
    // A tie between two doubles goes to the even one.
    EXPECT_TRUE(test::SameDouble(1.0, Store(1.0L + 0x1p-53L)));
    EXPECT_TRUE(test::SameDouble(1.0 + 0x1p-51, Store(1.0L + 3 * 0x1p-53L)));
}

TEST(ArithmeticModel, OperationsKeepTheExtendedSignificand) {
    // 1 + 2^-60 exists in extended precision but not in a double.
    EXPECT_NE(Add(1.0L, 0x1p-60L), 1.0L);
    EXPECT_TRUE(test::SameDouble(1.0, Store(Add(1.0L, 0x1p-60L))));
}

}  // namespace
}  // namespace tsc
