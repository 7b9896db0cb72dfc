/*
 * Picks which kernel instruction set runs. ProcessorSimdSupport queries the processor, and
 * ChooseSimdTarget combines that with an optional forced name. ActiveSimdTarget caches one result
 * per process in a function-local static. A failed forced choice is kept as a message, so every
 * call throws again instead of falling back. The all-lanes-scalar switch is read once in the same
 * way.
 */
#include "SimdDispatch.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace tsc {

const char* SimdTargetName(SimdTarget target) {
    switch (target) {
        case SimdTarget::Avx512:
            return "avx512";
        case SimdTarget::Avx2:
            return "avx2";
        case SimdTarget::Scalar:
            // Breaking to the shared return also maps a value outside the enumerators to "scalar".
            break;
    }
    return "scalar";
}

SimdSupport ProcessorSimdSupport() {
    __builtin_cpu_init();
    SimdSupport support;
    support.avx2Fma = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    // avx512 is only ever true together with avx2Fma.
    support.avx512 = support.avx2Fma && __builtin_cpu_supports("avx512f") &&
                     __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    return support;
}

SimdTarget ChooseSimdTarget(const char* forced, const SimdSupport& support) {
    // Null and empty both mean unset. For example, {avx2Fma true, avx512 false} gives Avx2.
    if (forced == nullptr || *forced == '\0') {
        if (support.avx512)
            return SimdTarget::Avx512;
        return support.avx2Fma ? SimdTarget::Avx2 : SimdTarget::Scalar;
    }
    const std::string name = forced;
    if (name == "scalar")
        return SimdTarget::Scalar;
    if (name == "avx2") {
        if (!support.avx2Fma)
            throw ESimdChoice("TSCSIM_SIMD=avx2: this processor has no AVX2 with FMA");
        return SimdTarget::Avx2;
    }
    if (name == "avx512") {
        if (!support.avx512)
            throw ESimdChoice("TSCSIM_SIMD=avx512: this processor has no AVX-512 (F, DQ and VL)");
        return SimdTarget::Avx512;
    }
    throw ESimdChoice("TSCSIM_SIMD=" + name + " is not known: use avx512, avx2 or scalar");
}

namespace {

struct Choice {
    SimdTarget target = SimdTarget::Scalar;
    std::string error;
};

Choice ChooseOnce() {
    Choice choice;
    // Catching here turns the exception into a stored message, so the static in ActiveSimdTarget
    // initialises without throwing.
    try {
        choice.target = ChooseSimdTarget(std::getenv("TSCSIM_SIMD"), ProcessorSimdSupport());
    } catch (const ESimdChoice& error) {
        choice.error = error.Message();
    }
    return choice;
}

}  // namespace

SimdTarget ActiveSimdTarget() {
    static const Choice choice = ChooseOnce();
    if (!choice.error.empty())
        throw ESimdChoice(choice.error);
    return choice.target;
}

bool AllLanesScalarRequested() {
    static const bool requested = [] {
        const char* value = std::getenv("TSCSIM_SIMD_ALL_LANES_SCALAR");
        // Only the exact string "1" enables it; "true" or "01" do not.
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return requested;
}

}  // namespace tsc
