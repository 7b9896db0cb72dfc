// The long check of the exponential against MPFR, and its speed.
//   tsc_rounded_exp_check [count]   (default 2·10^7 arguments, about a minute)
// Measures, with fixed seeds:
//   1. RoundedExp and each of its stages against RoundedExpMpfr on `count`
//      arguments, half over the whole computing range and half over −80 … 0, where
//      a run's integrands lie; how often each stage leaves an argument undecided,
//      and those the accurate stage leaves (hard cases, printed);
//   2. the time per call of RoundedExp, of RoundedExpMpfr and of the C library's
//      expl, best of many repetitions of 4096 independent calls.
//
// Measured on the 2-core development machine (Intel Xeon with AVX-512, shared;
// -O2):
//   1. 10^8 arguments: none wrong; the quick stage left 1.37 %, the accurate
//      stage 8 (each within 2^-86 of a midpoint, relative to e^a)
//   2. RoundedExp 9.7 ns, RoundedExpMpfr 1240 ns, expl 40.7 ns per call
// So the stages after the quick one cost about 0.5 ns per call on average.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/RoundedExp.h"

namespace {

using tsc::Extended;

void CheckAgainstMpfr(long count) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> wide(tsc::kExpUnderflowThreshold,
                                                tsc::kExpOverflowThreshold);
    std::uniform_real_distribution<double> usual(-80, 0);
    long wrong = 0, quickUndecided = 0, accurateUndecided = 0, checked = 0;
    for (long k = 0; k < count; ++k) {
        const double a = k % 2 ? wide(random) : usual(random);
        if (a <= tsc::kExpUnderflowThreshold || a >= tsc::kExpOverflowThreshold)
            continue;
        ++checked;
        Extended quick, accurate;
        const bool quickDecided = tsc::detail::QuickRoundedExp(a, quick);
        const bool accurateDecided = tsc::detail::AccurateRoundedExp(a, accurate);
        quickUndecided += !quickDecided;
        accurateUndecided += !accurateDecided;
        const Extended expected = tsc::RoundedExpMpfr(a);
        if (!accurateDecided)
            std::printf("   hard case: a = %a, e^a = %La\n", a, expected);
        if ((quickDecided && quick != expected) || (accurateDecided && accurate != expected) ||
            tsc::RoundedExp(a) != expected) {
            ++wrong;
            std::printf("   WRONG at a = %a: quick %La, accurate %La, MPFR %La\n", a, quick,
                        accurate, expected);
        }
    }
    std::printf(
        "1. %ld arguments: %ld wrong; the quick stage left %ld (%.2f %%), the accurate "
        "stage %ld\n",
        checked, wrong, quickUndecided, 100.0 * quickUndecided / checked, accurateUndecided);
}

template <typename Exp>
double NanosecondsPerCall(Exp exp, int repetitions) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> usual(-80, 0);
    std::vector<double> arguments(4096);
    for (double& a : arguments)
        a = usual(random);
    double best = 1e30;
    for (int r = 0; r < repetitions; ++r) {
        Extended sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const double a : arguments)
            sum += exp(a);
        const auto end = std::chrono::steady_clock::now();
        asm volatile("" : : "m"(sum));
        best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() /
                                  static_cast<double>(arguments.size()));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 20000000;
    CheckAgainstMpfr(count);
    std::printf("2. time per call: RoundedExp %.1f ns, RoundedExpMpfr %.0f ns, expl %.1f ns\n",
                NanosecondsPerCall([](double a) { return tsc::RoundedExp(a); }, 300),
                NanosecondsPerCall([](double a) { return tsc::RoundedExpMpfr(a); }, 5),
                NanosecondsPerCall([](double a) { return expl(static_cast<Extended>(a)); }, 100));
    return 0;
}
