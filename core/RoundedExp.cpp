#include "RoundedExp.h"

#include <mpfr.h>

#include <cfenv>

// The accurate stage: the quick stage's reduction and table, carried to about
// 90 bits with exact products from 32-bit halves (no FMA exists for extended).
//   1. k, m, j and R as in the quick stage's step 1.
//   2. r1 = a − k·C1 exactly (quick stage, step 2). rh = r1 rounded to a multiple
//      of 2^-41 (shifter 1.5·2^22): |rh| < 2^-9.5 with at most 32 bits, so rh²
//      is exact. rl = (r1 − rh) − k·C2: r1 − rh is exact, |k·C2| < 2^-36, so
//      |rl| < 2^-35.9 and |rh + rl − R| < 2^-98 (C2's own error times k: 2^-100;
//      two roundings of size 2^-36: 2^-99).
//   3. q = r³·(1/6 + r/24 + … + r^5/8!) with r = RN(rh + rl): the Taylor tail
//      beyond r^8/8! is below 2^-103.9; the rounding of r moves q by 2^-93.5 at
//      most; at most 6 roundings relative to |q| < 2^-31.1 give 2^-92.5; so q is
//      within 2^-91.9 of e^r − 1 − r − r²/2.
//   4. e^r − 1 = ph + pl: ph + e1 = rh + rh²/2 exactly (Fast2Sum, |rh| >= rh²/2),
//      pl = (q + rl·((rh + rl/2) + 1)) + e1, the rl terms being r²/2 − rh²/2 + rl:
//      2^-98.8 for them and 2^-95 for each of the two last additions
//      (|pl| < 2^-30.9). With step 2: |ph + pl − (e^R − 1)| < 2^-91.5, |ph| < 2^-9.49.
//   5. M = 2^(j/256)·(1 + ph + pl), with the table's th = t1 + t2 (t1 its first 32
//      bits, so t2 = th − t1 is exact with at most 32 bits) and tl. Veltkamp's
//      split with 2^32 + 1 gives ph = ph1 + ph2 exactly, 32 bits each at most,
//      |ph2| < 2^-41; t1·ph1 is exact and s + e2 = th + t1·ph1 exactly (Fast2Sum).
//      The rest, lo = ((th·pl + (t1·ph2 + t2·ph)) + tl·((1 + ph) + pl)) + e2, is
//      below 2^-29.8 and carries four roundings of 2^-93.9 at most; the others
//      are below 2^-102. With step 4 times the table value (< 2):
//      |s + lo − M| < 2^-90; B = 2^-88 bounds it with a margin of 4.
//   6. The quick stage's test with B' = B + 2^-93 (the rounding of lo ± B',
//      |lo| < 2^-29.8). About 2B/ulp = 2^-24 of the arguments that reach this
//      stage are left to MPFR.
namespace tsc {

namespace {

// mpfr_exp keeps constants (ln 2) in caches of the calling thread, which MPFR
// does not free when the thread ends: each of the sweep's threads that needed
// MPFR would leak them.
struct MpfrCacheRelease {
    ~MpfrCacheRelease() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};
thread_local MpfrCacheRelease t_mpfrCacheRelease;

}  // namespace

Extended RoundedExpMpfr(double a) {
    // Constructing it arranges the release when this thread ends.
    static_cast<void>(&t_mpfrCacheRelease);
    // MPFR's own arithmetic may touch the status flags; the fast sweep reads them
    // as its fault record, so they are put back as they were.
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    // 64 bits and MPFR's default exponent range hold every double and every e^a
    // of the computing range, so setting a and reading the result back are
    // exact, and mpfr_exp's one rounding is the only one.
    MPFR_DECL_INIT(x, 64);
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_exp(x, x, MPFR_RNDN);
    const Extended result = mpfr_get_ld(x, MPFR_RNDN);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return result;
}

namespace detail {

bool AccurateRoundedExp(double a, Extended& result) {
    constexpr Extended kGridShifter = 0x1.8p22L;  // adding it rounds to a multiple of 2^-41
    constexpr Extended kSplitter = 0x1p32L + 1;
    constexpr Extended kTestBound = 0x1p-88L + 0x1p-93L;

    // Step 2.
    const ReductionIndex index = ReduceIndex(a);
    const Extended r1 = a - index.kf * kLn2Over256Head;
    const Extended rh = (r1 + kGridShifter) - kGridShifter;
    const Extended rl = (r1 - rh) - index.kf * kLn2Over256Tail;

    // Step 3.
    const Extended r = rh + rl;
    const Extended q =
        r * r * r *
        (1.0L / 6 +
         r * (1.0L / 24 + r * (1.0L / 120 + r * (1.0L / 720 + r * (1.0L / 5040 + r / 40320)))));

    // Step 4.
    const Extended half = rh * rh * 0.5L;
    const Extended ph = rh + half;
    const Extended e1 = half - (ph - rh);
    const Extended pl = (q + rl * ((rh + 0.5L * rl) + 1)) + e1;

    // Step 5.
    const Exp2Entry& t = kExp2Table[index.k & 255];
    const Extended t1 = t.t1;
    const Extended t2 = t.th - t1;
    const Extended c = ph * kSplitter;
    const Extended ph1 = c - (c - ph);
    const Extended ph2 = ph - ph1;
    const Extended product = t1 * ph1;
    const Extended s = t.th + product;
    const Extended e2 = product - (s - t.th);
    const Extended lo = ((t.th * pl + (t1 * ph2 + t2 * ph)) + t.tl * ((1 + ph) + pl)) + e2;

    // Step 6.
    const Extended above = s + (lo + kTestBound);
    const Extended below = s + (lo - kTestBound);
    result = above * PowerOfTwo(index.k);
    return above == below;
}

Extended RoundedExpUndecided(double a) {
    Extended result;
    if (!AccurateRoundedExp(a, result))
        return RoundedExpMpfr(a);
    return result;
}

}  // namespace detail

}  // namespace tsc
