#pragma once

#include <cmath>

#include "ExtendedArithmetic.h"

namespace tsc {

// e^a in extended precision for kExpUnderflowThreshold < a < kExpOverflowThreshold,
// the range in which the run's exponential computes rather than reports or gives 0.
// Shared by the checked and the fast sweep, so both see the same bits.
//
// The C library's expl (below 0.9 ulp here) stays, although it is most of the
// sweep's time: a table-driven exponential three times as fast and closer to the
// exact value (bench/TableExp.h) changes about 5 in 10^6 printed listing lines,
// most of them in more than the last digit, since any other last bit than expl's
// can move the exponent by an ulp. Measured by bench/ExpChoice.cpp.
inline Extended ExpInRange(double a) {
    return expl(static_cast<Extended>(a));
}

}  // namespace tsc
