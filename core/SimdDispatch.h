#pragma once

#include "Exceptions.h"

// Which node-sum kernel the fast sweep uses, chosen once per process.
//
// Without TSCSIM_SIMD the best the processor has: AVX-512 (F, DQ, VL), else
// AVX2 with FMA, else the scalar x87 loop. TSCSIM_SIMD=avx512|avx2|scalar forces
// one, for tests and benchmarks; a name that is none of these, or an instruction
// set the processor lacks, is an error of every run (ESimdChoice) rather than a
// quiet fall back that would measure or test something else than asked.
// TSCSIM_SIMD_ALL_LANES_SCALAR=1 sends every node of the SIMD kernels down their
// scalar path (a debug switch: same results, much slower).
namespace tsc {

enum class SimdTarget { Scalar, Avx2, Avx512 };

// "scalar", "avx2", "avx512".
const char* SimdTargetName(SimdTarget target);

struct SimdSupport {
    bool avx2Fma = false;
    bool avx512 = false;
};

SimdSupport ProcessorSimdSupport();

// A forced name that is unknown or not supported.
class ESimdChoice : public Exception {
public:
    using Exception::Exception;
};

// The target for the value of TSCSIM_SIMD (null or empty: not set).
//   nullptr,  {avx2, avx512}  -> Avx512
//   "avx2",   {avx2, avx512}  -> Avx2
//   "avx512", {avx2}          -> throws ESimdChoice
//   "sse"                     -> throws ESimdChoice
SimdTarget ChooseSimdTarget(const char* forced, const SimdSupport& support);

// ChooseSimdTarget for this process's environment and processor, decided on the
// first call; a failed choice throws again on every call.
SimdTarget ActiveSimdTarget();

// TSCSIM_SIMD_ALL_LANES_SCALAR is set to 1.
bool AllLanesScalarRequested();

}  // namespace tsc
