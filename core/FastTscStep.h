#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ExtendedArithmetic.h"
#include "SimdDispatch.h"
#include "TscCalculationState.h"

// One sweep step without per-operation checks, for the fast sweep.
//
// The operations, their order and every rounding to double are those of
// ComputeTscStep, so a step that raises no fault gives the same bits. Faults are
// not detected from values here: the steps run with the floating-point status
// flags cleared, which are read once at the end. A raised invalid, division by zero
// or overflow flag marks the step that raised it `flagged`; the caller then
// computes that step again on the checked path, which finds the first fault and
// the order of the overflow reports before it.
namespace tsc {

// Everything of a step that does not depend on T, computed once per sweep on the
// checked path (FastStepInvariants in TscSweepFast.cpp): if any of it faults, the
// first step faults and the whole sweep is left to the reference.
struct FastStepInvariants {
    double To = 0;
    double n = 0;
    double k = 0;
    Extended nMinusOne = 0;      // n − 1, the node loop's bound
    Extended negE = 0;           // −e of the Boltzmann factor (e from E)
    Extended negEJ = 0;          // −E_J of the exponent
    Extended startFactor = 0;    // BoltzmannFactor(To)
    int startFactorReports = 0;  // overflow reports that BoltzmannFactor(To) makes (0 or 1)
    Extended escapeRate = 0;     // V / B_Ks
    Extended prefactor = 0;      // ((q·V)·N_m2)·S_m2
    SimdTarget simd = SimdTarget::Scalar;  // the node loop's kernel for steps in its domain
    bool allLanesScalar = false;           // debug: the kernel computes every node scalar
};

// The members one step writes, as doubles, plus what the caller needs to know.
struct FastStepResult {
    double h = 0;
    double sum = 0;
    double i = 0;
    double integral = 0;
    double I = 0;
    std::uint32_t overflowReports = 0;  // exponential overflows inside the step
    bool flagged = false;               // a fault flag was raised: recompute checked
};

// Computes out[j] for the temperatures T[j], j < count, in order. Returns how many
// results are valid: all of them, or those up to and including the first step that
// raised a fault flag (marked `flagged`). nullopt when `stop` became true first
// (looked at between steps and every few thousand nodes).
std::optional<std::size_t> ComputeFastSteps(const FastStepInvariants& inv, const double* T,
                                            std::size_t count, FastStepResult* out,
                                            const std::atomic<bool>& stop);

}  // namespace tsc
