#pragma once

#include <cstdint>
#include <optional>

#include "SimdDispatch.h"
#include "TscCalculationState.h"
#include "TscRunObserver.h"

// The sweep as RunTscSweep defines it, computed on all cores.
//
// Gives exactly what RunTscSweep gives: the same points bit for bit, the same
// overflow reports in the same places among them, the same exception at the same
// step, and the same state at the end or at the fault. The observer is called on
// the calling thread only, in the sequential order, each point as soon as it and
// all before it are computed.
//
// How: the steps are independent (the integral starts afresh at every T), so
// worker threads and the calling thread compute chunks of steps with unchecked
// extended arithmetic (FastTscStep.h), and the calling thread delivers finished
// chunks in order (each point as soon as its chunk and all before it are done).
// A step that raised a fault flag or reported an overflow is computed again on
// the calling thread by ComputeTscStep with the real observer, which gives the
// exact order of reports and the first fault. Parameters whose first step must
// fault in a part that does not depend on T are handed to RunTscSweep whole.
// Workers stop within a fraction of a millisecond when the run ends by an
// exception (also one thrown by the observer) and never outlive the call.
namespace tsc {

struct FastSweepOptions {
    unsigned threads = 0;  // threads computing, the calling thread included; 0: one per core
    // Integrand evaluations per chunk handed to a worker: about 0.15 ms of work,
    // small enough to balance the threads on the default run (201 × 101) and to
    // show the first points at once, large enough to make handing out free.
    double chunkEvaluations = 2048;
    // Sweeps with fewer evaluations run on the calling thread: starting threads
    // would cost more than it saves.
    double parallelFromEvaluations = 16384;
    // The node loop's kernel; nullopt: ActiveSimdTarget(). ESimdChoice before the
    // first step when the processor lacks it (or TSCSIM_SIMD is wrong).
    std::optional<SimdTarget> simd;
    bool allLanesScalar = false;  // debug, as TSCSIM_SIMD_ALL_LANES_SCALAR=1
};

// What the sweep did, for tests and benchmarks.
struct FastSweepStats {
    bool handedToReference = false;  // the whole sweep ran on RunTscSweep
    unsigned threads = 0;            // threads that computed, the calling thread included
    std::uint64_t steps = 0;         // steps delivered or failed
    std::uint64_t checkedSteps = 0;  // of those, computed on the checked path
};

void RunTscSweepFast(TscCalculationState& s, TscRunObserver& observer,
                     const FastSweepOptions& options = {}, FastSweepStats* stats = nullptr);

}  // namespace tsc
