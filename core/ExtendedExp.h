#pragma once

#include <cmath>

#include "ExtendedArithmetic.h"

namespace tsc {

// e^a in extended precision for kExpUnderflowThreshold < a < kExpOverflowThreshold,
// the range in which the run's exponential computes rather than reports or gives 0.
// Shared by the checked and the fast sweep, so both see the same bits.
inline Extended ExpInRange(double a) {
    return expl(static_cast<Extended>(a));
}

}  // namespace tsc
