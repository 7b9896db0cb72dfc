#pragma once

#include <cstdint>

// The interior-node sum of one sweep step on SIMD double arithmetic, bit for bit
// the sum of the extended-precision node loop:
//
//   for i = 1 … nodes:
//       x   = RN53(RN64(RN64(i·h) + To))
//       y   = RN53(RN64(−e / RN64(k·x)))
//       f   = RoundedExp(y), or 0 when y <= kExpUnderflowThreshold
//       sum = RN53(RN64(f + sum))
//
// RN64 rounds to extended precision, RN53 to double, both to nearest, ties to
// even. The kernels (SimdNodeKernel.h) compute x, y and f exactly in
// double-double arithmetic with fused multiply-adds: a stored value's two
// roundings become one exact split and one double addition; the quotient and
// the exponential are approximated within a proven error bound and rounded only
// where that bound cannot reach a 64-bit midpoint (a Ziv test). Nodes whose
// rounding the kernel cannot decide, or that lie on the edge of a binade, are
// computed on the scalar path (ExactScaledNode), which runs the x87 statements.
// The sum chain adds in double and checks each addition a block later; an
// addition the check cannot confirm is redone in extended precision and the
// chain is replayed from there.
//
// Only for steps inside SimdDomainHolds(); every other step keeps the x87 loop.
namespace tsc {

// What the kernel did, for tests and benchmarks.
struct NodeSumStats {
    std::uint64_t scalarNodes = 0;   // nodes computed on the scalar path
    std::uint64_t chainRepairs = 0;  // chain additions redone in extended precision
};

struct NodeSumTask {
    double h = 0;
    double To = 0;
    double k = 0;
    double negE = 0;                // −e of the Boltzmann factor, a stored double
    std::uint64_t nodes = 0;        // the interior nodes i = 1 … nodes
    bool allLanesScalar = false;    // debug: every node on the scalar path
    NodeSumStats* stats = nullptr;  // added to when set
};

// Asked every few thousand nodes whether the sweep stopped.
struct StopPoll {
    bool (*requested)(const void* context) = nullptr;
    const void* context = nullptr;
};

// The kernels' preconditions, checked once per step: E > 0, To and k of sane
// size, h finite and either 0 or between To·2^-39 and To·2^49 over all nodes
// (which keeps the sum i·h + To exact in two doubles), and fewer than 2^52 nodes.
// The exponential's underflow is handled node by node; it cannot overflow here
// because every exponent is negative.
bool SimdDomainHolds(const NodeSumTask& task);

// The sum of the step (0 for no nodes). False when `stop` asked to stop first.
// The caller checks that the processor has the instruction set.
bool SumNodesAvx512(const NodeSumTask& task, const StopPoll& stop, double& sum);
bool SumNodesAvx2(const NodeSumTask& task, const StopPoll& stop, double& sum);

// The factor f of node i times kFactorScale, split exactly as hi + lo (hi the
// nearest double): the scalar path of the kernels. The scale keeps lo and the
// chain's rounding grid clear of subnormal numbers.
void ExactScaledNode(const NodeSumTask& task, double i, double& hi, double& lo);

// RN53(RN64((hi + lo) + sum)): one chain addition in extended precision.
double ExactChainAdd(double hi, double lo, double sum);

inline constexpr double kFactorScale = 0x1p128;

}  // namespace tsc
