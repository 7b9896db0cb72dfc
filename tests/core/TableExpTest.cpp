/*
 * Checks TableExp, the extended-precision exponential, against libquadmath's quad-precision exp2q
 * and expq. The first test requires each stored hi + lo pair for 2^(j/256) to be within 2^-110
 * relative of the exact power. The others sample arguments over several ranges and at the
 * extremes, and require an error below 0.51 ulp of the extended result. UlpError measures that
 * error against the exact value rounded to Extended.
 */
#include <gtest/gtest.h>

#include <quadmath.h>

#include <cmath>
#include <random>

#include "core/Exponential.h"
#include "core/TableExp.h"

// TableExp against libquadmath's 113-bit exponential.
namespace tsc {
namespace {

// |value − exact| in units of the last place of the extended result.
double UlpError(Extended value, __float128 exact) {
    const Extended rounded = static_cast<Extended>(exact);
    // The ulp is the gap from |rounded| up to the next Extended, so at a power of two the larger
    // gap above it is used.
    const Extended ulp = nextafterl(fabsl(rounded), INFINITY) - fabsl(rounded);
    return static_cast<double>(fabsq((static_cast<__float128>(value) - exact) / ulp));
}

TEST(TableExp, TableHoldsThePowersOfTwoToQuadPrecision) {
    for (int j = 0; j < 256; ++j) {
        const __float128 exact = exp2q(static_cast<__float128>(j) / 256);
        const __float128 held = static_cast<__float128>(kExp2Table[j].hi) + kExp2Table[j].lo;
        EXPECT_LT(static_cast<double>(fabsq(held / exact - 1)), 0x1p-110) << "j = " << j;
    }
}

TEST(TableExp, WithinHalfAnUlpAndABitOverTheWholeRange) {
    struct Range {
        const char* what;
        double low, high;
    };
    const Range ranges[] = {
        {"whole computing range", kExpUnderflowThreshold, kExpOverflowThreshold},
        {"integrands of usual runs", -80, 0},
        {"near zero", -1e-3, 1e-3},
        {"top end", kExpOverflowThreshold - 1, kExpOverflowThreshold},
        {"bottom end", kExpUnderflowThreshold, kExpUnderflowThreshold + 1},
    };
    // The fixed seed gives the same arguments on every run, so a reported worstAt can be
    // reproduced.
    std::mt19937_64 random(5);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<double> argument(range.low, range.high);
        double worst = 0;
        double worstAt = 0;
        for (int k = 0; k < 40000; ++k) {
            const double a = argument(random);
            // uniform_real_distribution can return the lower end itself, so the threshold values
            // are skipped and only the open interval is measured.
            if (a <= kExpUnderflowThreshold || a >= kExpOverflowThreshold)
                continue;
            const double error = UlpError(TableExp(a), expq(static_cast<__float128>(a)));
            if (error > worst) {
                worst = error;
                worstAt = a;
            }
        }
        EXPECT_LT(worst, 0.51) << range.what << ", at a = " << worstAt;
    }
}

TEST(TableExp, ExactAndLimitValues) {
    // Arguments this close to zero must round to exactly 1, with either sign.
    EXPECT_EQ(1.0L, TableExp(0.0));
    EXPECT_EQ(1.0L, TableExp(-0.0));
    EXPECT_EQ(1.0L, TableExp(1e-300));
    EXPECT_EQ(1.0L, TableExp(-1e-300));
    // The largest and smallest arguments computed: e^709.78… just below the double
    // maximum's neighbourhood, e^-708.39… just above the smallest normal double.
    const double top = std::nextafter(kExpOverflowThreshold, 0.0);
    const double bottom = std::nextafter(kExpUnderflowThreshold, 0.0);
    EXPECT_LT(UlpError(TableExp(top), expq(static_cast<__float128>(top))), 0.51);
    EXPECT_LT(UlpError(TableExp(bottom), expq(static_cast<__float128>(bottom))), 0.51);
}

}  // namespace
}  // namespace tsc
