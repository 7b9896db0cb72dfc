#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "core/RoundedExp.h"

// RoundedExp against MPFR: each of its stages, where it decides, and the whole.
namespace tsc {
namespace {

std::string Hex(Extended v) {
    char text[48];
    std::snprintf(text, sizeof text, "%La", v);
    return text;
}

std::string Hex(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// e^a to 256 bits, then rounded to 64: a second route to the reference, with
// two roundings that agree with one unless e^a lies within 2^-256 of a midpoint.
Extended WideReference(double a) {
    mpfr_t x;
    mpfr_init2(x, 256);
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_exp(x, x, MPFR_RNDN);
    mpfr_prec_round(x, 64, MPFR_RNDN);
    const Extended result = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return result;
}

TEST(RoundedExp, TableHoldsThePowersOfTwo) {
    mpfr_t exact, held;
    mpfr_inits2(256, exact, held, static_cast<mpfr_ptr>(nullptr));
    for (int j = 0; j < 256; ++j) {
        const detail::Exp2Entry& t = detail::kExp2Table[j];
        mpfr_set_ui(exact, j, MPFR_RNDN);
        mpfr_div_ui(exact, exact, 256, MPFR_RNDN);
        mpfr_exp2(exact, exact, MPFR_RNDN);
        mpfr_set_ld(held, t.th, MPFR_RNDN);
        mpfr_add_d(held, held, t.tl, MPFR_RNDN);
        mpfr_sub(held, held, exact, MPFR_RNDN);
        mpfr_div(held, held, exact, MPFR_RNDN);
        EXPECT_LT(std::fabs(mpfr_get_d(held, MPFR_RNDN)), 0x1p-115) << "j = " << j;
        // th is the rounded value, t1 its first 32 bits.
        EXPECT_LE(std::fabs(t.tl), 0x1p-64) << "j = " << j;
        const Extended rest = t.th - t.t1;
        EXPECT_TRUE(rest >= 0 && rest < 0x1p-31L) << "j = " << j;
        EXPECT_EQ(t.t1, std::ldexp(std::floor(std::ldexp(t.t1, 31)), -31)) << "j = " << j;
    }
    mpfr_clears(exact, held, static_cast<mpfr_ptr>(nullptr));
}

TEST(RoundedExp, EveryStageAgreesWithMpfrOnRandomArguments) {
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
    std::mt19937_64 random(10);
    long quickUndecided = 0, accurateUndecided = 0, count = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<double> argument(range.low, range.high);
        long wrong = 0;
        for (int k = 0; k < 400000; ++k) {
            const double a = argument(random);
            if (a <= kExpUnderflowThreshold || a >= kExpOverflowThreshold)
                continue;
            const Extended expected = RoundedExpMpfr(a);
            Extended quick, accurate;
            const bool quickDecided = detail::QuickRoundedExp(a, quick);
            const bool accurateDecided = detail::AccurateRoundedExp(a, accurate);
            const Extended whole = RoundedExp(a);
            ++count;
            quickUndecided += !quickDecided;
            accurateUndecided += !accurateDecided;
            if ((quickDecided && quick != expected) || (accurateDecided && accurate != expected) ||
                whole != expected) {
                if (++wrong <= 5)
                    ADD_FAILURE() << range.what << ": a = " << Hex(a) << ", quick " << Hex(quick)
                                  << (quickDecided ? "" : " (undecided)") << ", accurate "
                                  << Hex(accurate) << (accurateDecided ? "" : " (undecided)")
                                  << ", whole " << Hex(whole) << ", MPFR " << Hex(expected);
            }
        }
        EXPECT_EQ(0, wrong) << range.what;
    }
    // No argument raised a fault flag (the fast sweep's record of its faults).
    EXPECT_EQ(0, std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
    // The bounds' margins set these rates (about 1.5 % and 2^-24): a loosened
    // bound would still give the right values, only slowly.
    EXPECT_LT(quickUndecided, count * 3 / 100);
    EXPECT_LT(accurateUndecided, 3);
}

// e^a within a tiny distance of a midpoint between two extended values: both
// stages must leave these to MPFR. Near zero e^a = 1 + a + a²/2 + …, and the
// extended values lie 2^-64 apart below 1 and 2^-63 apart above it, so
// a = (2j + 1)·2^-64 and a = −(2j + 1)·2^-65 put e^a about a²/2 above a midpoint.
// The others were found by a search with MPFR: the accurate stage leaves them.
TEST(RoundedExp, HardCasesNearMidpoints) {
    struct Case {
        double a;
        Extended expected;  // 0: not worked out by hand, MPFR's value is checked
    };
    const Case cases[] = {
        {0x1p-64, 1 + 0x1p-63L},            // 2^-129 above 1 + 2^-64: up
        {0x3p-64, 1 + 0x1p-62L},            // above 1 + 3·2^-64: up
        {-0x1p-65, 1},                      // 2^-131 above 1 − 2^-65: up to 1
        {-0x3p-65, 1 - 0x1p-64L},           // above 1 − 3·2^-65: up
        {std::nextafter(0x1p-64, 0.0), 1},  // 2^-117 below 1 + 2^-64: down
        {0x1p-65, 1},                       // not hard: a quarter of the spacing
        {0.0, 1},
        {-0.0, 1},
        {1e-300, 1},
        {-1e-300, 1},
        {-0x1.444b4463ce3d8p+3, 0},  // integrands
        {-0x1.9b5268ff2e4p+3, 0},
        {-0x1.714f8fca95b02p+4, 0},
        {-0x1.1bafe90ed6846p+5, 0},
        {-0x1.31dbd38d53b4p+6, 0},
        {-0x1.edc077fc27e4p+7, 0},
        {-0x1.5ea8ea4ef8fd1p+9, 0},  // near the bottom of the range
        {0x1.d3f19efcebe38p+6, 0},   // positive
        {0x1.9d0bfc0af32a8p+8, 0},
        {0x1.456423b86c798p+9, 0},
        {std::nextafter(kExpOverflowThreshold, 0.0), 0},  // the ends of the range
        {std::nextafter(kExpUnderflowThreshold, 0.0), 0},
    };
    for (const Case& c : cases) {
        const Extended expected = RoundedExpMpfr(c.a);
        EXPECT_EQ(Hex(WideReference(c.a)), Hex(expected)) << "a = " << Hex(c.a);
        if (c.expected != 0) {
            EXPECT_EQ(Hex(c.expected), Hex(expected)) << "a = " << Hex(c.a);
        }
        EXPECT_EQ(Hex(expected), Hex(RoundedExp(c.a))) << "a = " << Hex(c.a);
        Extended accurate;
        if (detail::AccurateRoundedExp(c.a, accurate)) {
            EXPECT_EQ(Hex(expected), Hex(accurate)) << "a = " << Hex(c.a);
        }
    }
}

// The fast sweep finds its faults from the sticky flags after a block of steps:
// the exponential, MPFR included, must neither raise nor clear them.
TEST(RoundedExp, LeavesTheFaultFlagsAlone) {
    constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    const double arguments[] = {0x1p-65, -0x1.444b4463ce3d8p+3, -20.5, 700.25, -700.25, 1e-300};
    for (const double a : arguments) {
        std::feclearexcept(FE_ALL_EXCEPT);
        (void)RoundedExp(a);
        (void)RoundedExpMpfr(a);
        EXPECT_EQ(0, std::fetestexcept(kFaults)) << "a = " << Hex(a);

        std::feraiseexcept(kFaults);
        (void)RoundedExp(a);
        (void)RoundedExpMpfr(a);
        EXPECT_EQ(kFaults, std::fetestexcept(kFaults)) << "a = " << Hex(a);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

// The fast sweep's threads call MPFR at the same time: its caches and exponent
// range must be per thread.
TEST(RoundedExp, MpfrIsBuiltThreadSafe) {
    EXPECT_TRUE(mpfr_buildopt_tls_p());
}

// MPFR's per-thread caches must go with the thread: the sanitizers' leak check
// fails this test when they stay behind.
TEST(RoundedExp, ThreadsThatUsedMpfrLeaveNothingBehind) {
    const double a = -0x1.444b4463ce3d8p+3;
    Extended inThread = 0;
    std::thread worker([&] { inThread = RoundedExpMpfr(a); });
    worker.join();
    EXPECT_EQ(Hex(RoundedExpMpfr(a)), Hex(inThread));
}

}  // namespace
}  // namespace tsc
