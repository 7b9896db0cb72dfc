/*
 * Checks the AVX2 and AVX-512 node-sum kernels against ReferenceNodeSum summed with the MPFR
 * exponential, requiring bitwise equal sums, on random physical steps and on hand-built edge
 * cases. It also checks the forced all-lanes-scalar path, stopping on a poll, that no fault flag
 * is raised, which steps SimdDomainHolds rejects, and how ChooseSimdTarget picks or refuses a
 * target. The fixture collects the kernels this processor can run and skips its tests when there
 * are none.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "NodeSumReference.h"
#include "TestSupport.h"
#include "core/RoundedExp.h"
#include "core/SimdDispatch.h"
#include "core/SimdNodeSum.h"

namespace tsc {
namespace {

using test::ReferenceNodeSum;
using test::SameDouble;
using test::StepTask;

// Kernel signature: the task, a stop poll and the output sum; false means the kernel stopped on
// request.
struct Kernel {
    const char* name;
    bool (*sum)(const NodeSumTask&, const StopPoll&, double&);
};

// Every kernel this processor can run; on an AVX-512 machine both.
std::vector<Kernel> SupportedKernels() {
    // Both kernels are listed when both are supported, so an AVX-512 machine also tests the AVX2
    // kernel.
    const SimdSupport support = ProcessorSimdSupport();
    std::vector<Kernel> kernels;
    if (support.avx512)
        kernels.push_back({"avx512", SumNodesAvx512});
    if (support.avx2Fma)
        kernels.push_back({"avx2", SumNodesAvx2});
    return kernels;
}

// Reference sum of a step using RoundedExpMpfr for each node's exponential.
double MpfrReference(const NodeSumTask& task) {
    return ReferenceNodeSum(task, [](double y) { return RoundedExpMpfr(y); });
}

// The task is taken by value so stats can be attached; sum starts at -1 so an unwritten result
// shows up as a mismatch, and with a default StopPoll the kernel is expected to complete.
double KernelSum(const Kernel& kernel, NodeSumTask task, NodeSumStats* stats = nullptr) {
    task.stats = stats;
    double sum = -1;
    EXPECT_TRUE(kernel.sum(task, StopPoll{}, sum));
    return sum;
}

std::string Describe(const NodeSumTask& t) {
    return "h = " + test::Describe(t.h) + ", To = " + test::Describe(t.To) +
           ", negE = " + test::Describe(t.negE) + ", nodes = " + std::to_string(t.nodes);
}

class SimdNodeSum : public ::testing::Test {
protected:
    void SetUp() override {
        kernels = SupportedKernels();
        if (kernels.empty())
            GTEST_SKIP() << "this processor has neither AVX2 with FMA nor AVX-512";
    }
    std::vector<Kernel> kernels;
};

TEST_F(SimdNodeSum, RandomStepsAcrossThePhysicalRangeMatchTheX87Loop) {
    // E 0.1–2 eV, To 1–1000 K, T up to To + 1000 K, n 2–10^5 with fractions:
    // node sums from all zero (underflow) to dominated by the last nodes.
    std::mt19937_64 random(20261214);
    auto logUniform = [&](double low, double high) {
        return std::exp(
            std::uniform_real_distribution<double>(std::log(low), std::log(high))(random));
    };
    NodeSumStats stats;
    std::uint64_t nodes = 0;
    for (int sample = 0; sample < 60; ++sample) {
        // To is rounded to a multiple of 1/8 K and T lies a whole number of kelvins above it.
        const double To = std::round(logUniform(1, 1000) * 8) / 8;
        const double T = To + std::floor(std::uniform_real_distribution<double>(0, 1000)(random));
        const NodeSumTask task = StepTask(logUniform(0.1, 2), To, T, logUniform(2, 1e5));
        // Only steps the kernels accept are summed; the others are skipped, not counted as
        // failures.
        if (!SimdDomainHolds(task))
            continue;
        nodes += task.nodes;
        const double expected = MpfrReference(task);
        for (const Kernel& kernel : kernels) {
            // Flags are cleared before each kernel, so a flag raised by the reference or by
            // another kernel is not charged to this one.
            std::feclearexcept(FE_ALL_EXCEPT);
            ASSERT_TRUE(SameDouble(expected, KernelSum(kernel, task, &stats)))
                << kernel.name << ": " << Describe(task);
            // The fast step reads these flags as faults of the step.
            EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
                << kernel.name << ": " << Describe(task);
        }
    }
    // The samples must add up to more than 100000 nodes, and at least one chain addition must have
    // needed its repair.
    EXPECT_GT(nodes, 100000u);
    EXPECT_GT(stats.chainRepairs, 0u) << "no chain addition needed its repair";
}

// To near `To0` for which the step at T = To (h = 0) has the exponent y exactly.
double StartForExponent(const NodeSumTask& like, double To0, double y) {
    // Searches outward from To0 one double at a time, up and down, up to 100000 steps each way,
    // for a To whose exponent, computed with ReferenceNodeSum's formula at h = 0, equals y
    // exactly; if none is found it records a failure and returns To0.
    double up = To0;
    double down = To0;
    for (int step = 0; step < 100000; ++step) {
        for (const double To : {up, down}) {
            NodeSumTask task = like;
            task.To = To;
            task.h = 0;
            task.nodes = 1;
            const double x = To;
            const double yHere = static_cast<double>(static_cast<Extended>(task.negE) /
                                                     (static_cast<Extended>(task.k) * x));
            if (yHere == y)
                return To;
        }
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, 0.0);
    }
    ADD_FAILURE() << "no start temperature gives y = " << y;
    return To0;
}

// Sets the fields as given, without StepTask's derivation, for steps whose h or negE must be
// exact.
NodeSumTask Direct(double h, double To, double negE, std::uint64_t nodes) {
    NodeSumTask task;
    task.h = h;
    task.To = To;
    task.k = kBoltzmann;
    task.negE = negE;
    task.nodes = nodes;
    return task;
}

TEST_F(SimdNodeSum, TargetedCasesMatchTheX87Loop) {
    // Supplies negE and k for the ln 2 search; T = To makes h = 0, so every node's x is To.
    const NodeSumTask eightTenths = StepTask(0.8, 200, 200, 2);
    // −e/(k·x) = −ln 2 puts f = e^y within 2^-54 of 1/2, a power of two.
    const double lnTwoStart =
        StartForExponent(eightTenths, -eightTenths.negE / (kBoltzmann * 0x1.62e42fefa39efp-1),
                         -0x1.62e42fefa39efp-1);
    struct Case {
        const char* what;
        NodeSumTask task;
        bool needsScalar;  // the case exists to take the scalar path
    };
    // StepTask gives n - 1 nodes, truncated: n = 2 gives 1, n = 4.9 gives 3, n = 34 gives 33 and n
    // = 1000.5 gives 999.
    const Case cases[] = {
        {"h = 0: every node at To", StepTask(0.8, 200, 200, 1000.5), false},
        {"h = 0, To a power of two", StepTask(0.8, 256, 256, 100), false},
        {"one node: a partial vector", StepTask(0.8, 200, 300, 2), false},
        {"three nodes", StepTask(0.8, 200, 300, 4.9), false},
        {"33 nodes: one past a block", StepTask(0.8, 200, 300, 34), false},
        {"fractional n", StepTask(0.8, 200, 357, 100.7), false},
        {"large step", StepTask(0.8, 200, 400, 20000), false},
        {"first nodes underflow to 0", StepTask(2, 1, 1001, 10000), false},
        {"every node underflows", StepTask(2, 1, 5, 50), false},
        {"nodes around the underflow threshold", StepTask(1, 15, 19, 3000), false},
        {"f within 2^-54 of 1/2", StepTask(0.8, lnTwoStart, lnTwoStart, 40), true},
        // −e/(k·256) with −e = −k·2^13: exactly −32, and x = To = 256 too.
        {"y exactly -32", Direct(0, 256, -kBoltzmann * 0x1p13, 40), true},
        // i·h = i + i·2^-52: for odd i from 4097 on exactly halfway between two
        // extended values, rounded to the even one.
        {"i·h halfway between extended values", Direct(1 + 0x1p-52, 1, -kBoltzmann * 1000, 8200),
         false},
        // 1 + h = 1 + 2^-39 + 2^-53 + 2^-65: RN64 gives the double midpoint
        // 1 + 2^-39 + 2^-53, which RN53 rounds to even, 1 + 2^-39; rounding once
        // would give 1 + 2^-39 + 2^-52.
        {"x rounded twice", Direct(0x1p-39 + 0x1p-53 + 0x1p-65, 1, -kBoltzmann * 100, 40), false},
    };
    for (const Case& c : cases) {
        // Every case must be inside the kernels' domain, or it would not test them.
        ASSERT_TRUE(SimdDomainHolds(c.task)) << c.what;
        const double expected = MpfrReference(c.task);
        for (const Kernel& kernel : kernels) {
            NodeSumStats stats;
            EXPECT_TRUE(SameDouble(expected, KernelSum(kernel, c.task, &stats)))
                << kernel.name << ", " << c.what << ": " << Describe(c.task);
            // Cases marked needsScalar must send at least one node down the scalar path, or they
            // no longer test it.
            EXPECT_TRUE(!c.needsScalar || stats.scalarNodes > 0)
                << kernel.name << ", " << c.what << ": the scalar path was not taken";
        }
    }
    // Recomputes the double rounding so the "x rounded twice" case fails loudly if 1 + h stops
    // rounding to 1 + 2^-39.
    const double onePlusH = static_cast<double>(1.0L + (0x1p-39 + 0x1p-53 + 0x1p-65));
    EXPECT_TRUE(SameDouble(1 + 0x1p-39, onePlusH)) << "the double-rounding case lost its point";
}

TEST_F(SimdNodeSum, AllLanesScalarGivesTheSameSums) {
    // 1000 gives 999 nodes, 777.5 gives 776; with allLanesScalar every node must be counted in
    // scalarNodes and the sum must not change.
    for (const NodeSumTask& base : {StepTask(0.8, 200, 300, 1000), StepTask(2, 1, 201, 777.5)}) {
        NodeSumTask task = base;
        task.allLanesScalar = true;
        const double expected = MpfrReference(base);
        for (const Kernel& kernel : kernels) {
            NodeSumStats stats;
            EXPECT_TRUE(SameDouble(expected, KernelSum(kernel, task, &stats))) << kernel.name;
            EXPECT_EQ(task.nodes, stats.scalarNodes) << kernel.name;
        }
    }
}

// n = 1e6 gives 999999 nodes; the poll counts its calls through the context and asks to stop on
// the third, so each kernel must return false after exactly 3 polls.
TEST_F(SimdNodeSum, StopsWhenAsked) {
    const NodeSumTask task = StepTask(0.8, 200, 400, 1e6);
    int polls = 0;
    const StopPoll stop{
        [](const void* context) { return ++*static_cast<int*>(const_cast<void*>(context)) == 3; },
        &polls};
    for (const Kernel& kernel : kernels) {
        polls = 0;
        double sum = -1;
        EXPECT_FALSE(kernel.sum(task, stop, sum)) << kernel.name;
        EXPECT_EQ(3, polls) << kernel.name;
    }
}

TEST(SimdDomain, RejectsStepsTheKernelCannotDoExactly) {
    // Each case changes one field of this accepted step, so the rejection is due to that field
    // alone.
    const NodeSumTask good = StepTask(0.8, 200, 300, 100);
    ASSERT_TRUE(SimdDomainHolds(good));
    struct Case {
        const char* what;
        NodeSumTask task;
    };
    auto with = [&](auto change) {
        NodeSumTask task = good;
        change(task);
        return task;
    };
    // The h cases are relative to To: To·2^-40 is below the lower bound, and To·2^48 times the 99
    // nodes goes beyond To·2^49.
    const Case cases[] = {
        {"E = 0", with([](NodeSumTask& t) { t.negE = 0; })},
        {"E < 0", with([](NodeSumTask& t) { t.negE = 1e-19; })},
        {"To = 0", with([](NodeSumTask& t) { t.To = 0; })},
        {"To < 0", with([](NodeSumTask& t) { t.To = -5; })},
        {"no nodes", with([](NodeSumTask& t) { t.nodes = 0; })},
        {"2^52 nodes", with([](NodeSumTask& t) { t.nodes = std::uint64_t{1} << 52; })},
        {"h below To·2^-39", with([](NodeSumTask& t) { t.h = t.To * 0x1p-40; })},
        {"nodes·h beyond To·2^49", with([](NodeSumTask& t) { t.h = t.To * 0x1p48; })},
        {"h infinite", with([](NodeSumTask& t) { t.h = INFINITY; })},
        {"h NaN", with([](NodeSumTask& t) { t.h = NAN; })},
        {"h < 0", with([](NodeSumTask& t) { t.h = -1; })},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SimdDomainHolds(c.task)) << c.what;
    }
}

// An unset or empty forced text picks the best supported target; a named supported one is taken as
// is.
TEST(SimdDispatch, ChoosesTheBestOrTheForcedTarget) {
    const SimdSupport none{};
    const SimdSupport avx2{true, false};
    const SimdSupport both{true, true};
    struct Case {
        const char* forced;
        SimdSupport support;
        SimdTarget expected;
    };
    const Case cases[] = {
        {nullptr, both, SimdTarget::Avx512},  {nullptr, avx2, SimdTarget::Avx2},
        {nullptr, none, SimdTarget::Scalar},  {"", both, SimdTarget::Avx512},
        {"avx2", both, SimdTarget::Avx2},     {"scalar", both, SimdTarget::Scalar},
        {"avx512", both, SimdTarget::Avx512}, {"scalar", none, SimdTarget::Scalar},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ChooseSimdTarget(c.forced, c.support))
            << (c.forced ? c.forced : "(unset)");
    }
}

TEST(SimdDispatch, UnknownOrUnsupportedForcedTargetIsAnError) {
    const SimdSupport avx2{true, false};
    struct Case {
        const char* forced;
        const char* message;
    };
    // Forced names are case sensitive: "AVX2" is unknown, while "avx512" is known but refused on a
    // machine with AVX2 only.
    const Case cases[] = {
        {"avx512", "TSCSIM_SIMD=avx512: this processor has no AVX-512 (F, DQ and VL)"},
        {"AVX2", "TSCSIM_SIMD=AVX2 is not known: use avx512, avx2 or scalar"},
        {"sse", "TSCSIM_SIMD=sse is not known: use avx512, avx2 or scalar"},
    };
    for (const Case& c : cases) {
        try {
            ChooseSimdTarget(c.forced, avx2);
            ADD_FAILURE() << c.forced << " was accepted";
        } catch (const ESimdChoice& error) {
            EXPECT_EQ(c.message, error.Message());
        }
    }
    // A forced avx2 is refused without AVX2 with FMA, with its own message.
    try {
        ChooseSimdTarget("avx2", SimdSupport{});
        ADD_FAILURE() << "avx2 without AVX2 was accepted";
    } catch (const ESimdChoice& error) {
        EXPECT_EQ("TSCSIM_SIMD=avx2: this processor has no AVX2 with FMA", error.Message());
    }
}

}  // namespace
}  // namespace tsc
