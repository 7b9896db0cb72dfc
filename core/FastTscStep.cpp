#include "FastTscStep.h"

#include <cfenv>
#include <limits>

#include "Exponential.h"
#include "RoundedExp.h"
#include "SimdNodeSum.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the fast step reads the x87 and SSE status flags directly"
#endif

namespace tsc {

namespace {

constexpr unsigned kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The sticky flags of both units, read and cleared directly: feclearexcept and
// fetestexcept save and reload the whole floating-point environment, which costs
// more than a short step (n = 2) itself. The x87 status word and MXCSR keep the
// flags in the bit positions of FE_INVALID, FE_DIVBYZERO and FE_OVERFLOW. The
// step's arithmetic is x87; MXCSR is included for the double comparisons.
inline void ClearFaultFlags() {
    asm volatile("fnclex" : : : "memory");
    unsigned mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    if ((mxcsr & kFaultFlags) != 0) {
        mxcsr &= ~kFaultFlags;
        asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
    }
}

inline bool FaultFlagsRaised() {
    unsigned short status;
    asm volatile("fnstsw %0" : "=am"(status) : : "memory");
    unsigned mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    return ((status | mxcsr) & kFaultFlags) != 0;
}

// Nodes between two looks at the stop flag: about 0.3 ms of work.
constexpr std::uint32_t kStopPollMask = 4095;

// The floating-point flags are invisible to the optimiser: without these fences
// it could move arithmetic across the clearing or the reading of the flags.
// Passing the step's input through an opaque write after the clear, and its
// outputs through an opaque read before the test, keeps every operation of the
// step between the two.
template <typename V>
inline void ProducedHere(V& value) {
    asm volatile("" : "+m"(value) : : "memory");
}

template <typename V>
inline void ConsumedHere(const V& value) {
    asm volatile("" : : "m"(value) : "memory");
}

// Exponential() without the observer: overflow reports are counted, not made.
struct CountingExponential {
    std::uint32_t reports = 0;

    Extended operator()(double a) {
        if (a >= kExpOverflowThreshold) [[unlikely]] {
            ++reports;
            return std::numeric_limits<Extended>::infinity();
        }
        // Written so that a NaN (only ever after an invalid operation, which flags
        // the step) takes this branch and never reaches the exponential.
        if (!(a > kExpUnderflowThreshold))
            return 0.0L;
        return RoundedExp(a);
    }
};

enum class KernelOutcome { NotTaken, Summed, Stopped };

// The node loop on the chosen SIMD kernel, for a step in its domain: sets `sum`
// and `i` as the loop leaves them. NotTaken leaves both alone.
KernelOutcome SumNodesWithKernel(const FastStepInvariants& inv, double h,
                                 const std::atomic<bool>& stop, double& sum, double& i) {
    // Below this node count the x87 loop is as quick: a kernel costs some 0.1 µs
    // per step besides its nodes (tsc_node_sum_bench). Measured with
    // tscsim-cli over 3·10^5 steps: both kernels are even with the x87 loop at
    // 11 nodes per step, ahead from 19 on (at 64 nodes they take 0.55–0.6 of
    // its time).
    constexpr Extended fewestNodes = 16;
    if (inv.simd == SimdTarget::Scalar || !(inv.nMinusOne >= fewestNodes) ||
        !(inv.nMinusOne < 0x1p52L))
        return KernelOutcome::NotTaken;
    NodeSumTask task;
    task.h = h;
    task.To = inv.To;
    task.k = inv.k;
    task.negE = static_cast<double>(inv.negE);  // exact: −e is a stored double
    // The loop runs for i = 1, 2, … while n − 1 >= i.
    task.nodes = static_cast<std::uint64_t>(inv.nMinusOne);
    task.allLanesScalar = inv.allLanesScalar;
    if (!SimdDomainHolds(task))
        return KernelOutcome::NotTaken;

    const StopPoll poll{
        [](const void* flag) {
            return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed);
        },
        &stop};
    const bool finished = inv.simd == SimdTarget::Avx512 ? SumNodesAvx512(task, poll, sum)
                                                         : SumNodesAvx2(task, poll, sum);
    if (!finished)
        return KernelOutcome::Stopped;
    i = static_cast<double>(task.nodes) + 1;
    return KernelOutcome::Summed;
}

// One step, unchecked, between a clearing and a reading of the flags made by the
// caller. False when `stop` was seen.
bool ComputeStep(const FastStepInvariants& inv, double T, FastStepResult& out,
                 const std::atomic<bool>& stop) {
    ProducedHere(T);
    CountingExponential exponential;

    // The same statements as ComputeTscStep, unchecked; the comments there apply.
    const double h = static_cast<double>((static_cast<Extended>(T) - inv.To) / inv.n);

    double sum = 0;
    double i = 1;
    switch (SumNodesWithKernel(inv, h, stop, sum, i)) {
        case KernelOutcome::Stopped:
            return false;
        case KernelOutcome::Summed:
        case KernelOutcome::NotTaken:
            break;
    }
    std::uint32_t sincePoll = 0;
    while (inv.nMinusOne >= i) {
        const double x = static_cast<double>(static_cast<Extended>(i) * h + inv.To);
        const double y = static_cast<double>(inv.negE / (static_cast<Extended>(inv.k) * x));
        sum = static_cast<double>(exponential(y) + sum);
        i = i + 1;  // exact: i < 2^53 here
        if ((++sincePoll & kStopPollMask) == 0 && stop.load(std::memory_order_relaxed))
            return false;
    }

    exponential.reports += inv.startFactorReports;
    const double p = static_cast<double>(inv.startFactor + 2 * static_cast<Extended>(sum));

    const double yEnd = static_cast<double>(inv.negE / (static_cast<Extended>(inv.k) * T));
    const double integral =
        static_cast<double>(((exponential(yEnd) + p) * static_cast<Extended>(h)) * 0.5L);

    const Extended activation = inv.negEJ / (static_cast<Extended>(inv.k) * T);
    const double exponent = static_cast<double>(activation - inv.escapeRate * integral);

    const double I = static_cast<double>(exponential(exponent) * inv.prefactor);

    out.h = h;
    out.sum = sum;
    out.i = i;
    out.integral = integral;
    out.I = I;
    ConsumedHere(out);
    out.overflowReports = exponential.reports;
    out.flagged = false;
    return true;
}

}  // namespace

std::optional<std::size_t> ComputeFastSteps(const FastStepInvariants& inv, const double* T,
                                            std::size_t count, FastStepResult* out,
                                            const std::atomic<bool>& stop) {
    // Reading the flags costs as much as a short step, so they are read once for
    // the whole run of steps; only when one is raised are the steps done again
    // one at a time to find the first that raises it.
    // This relies on the exponential leaving the sticky flags alone: for the
    // arguments it gets here it raises none of the three and clears none (its
    // MPFR fallback restores them). The tests with a fault in the middle of a
    // block, followed by steps that call it, check that.
    ClearFaultFlags();
    for (std::size_t j = 0; j < count; ++j) {
        if (stop.load(std::memory_order_relaxed) || !ComputeStep(inv, T[j], out[j], stop))
            return std::nullopt;
    }
    if (!FaultFlagsRaised())
        return count;
    for (std::size_t j = 0; j < count; ++j) {
        ClearFaultFlags();
        if (!ComputeStep(inv, T[j], out[j], stop))
            return std::nullopt;
        if (FaultFlagsRaised()) {
            out[j].flagged = true;
            return j + 1;
        }
    }
    return count;
}

}  // namespace tsc
