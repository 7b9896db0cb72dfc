#pragma once

#include "ExtendedArithmetic.h"
#include "TableExp.h"

namespace tsc {

// e^a in extended precision for kExpUnderflowThreshold < a < kExpOverflowThreshold,
// the range in which the run's exponential computes rather than reports or gives 0.
// Shared by the checked and the fast sweep, so both see the same bits.
//
// TableExp rather than the C library's expl: three times as fast (the integrand
// is most of a run's time), at most 0.51 ulp from the exact value where expl
// reaches 0.9 ulp, and rounded correctly in all but 0.05 % of arguments where
// expl misses in 9 %. Against expl it changes about 5 in 10^6 printed listing
// lines, each time to the line that the correctly rounded exponential gives.
// Measured by bench/ExpChoice.cpp.
inline Extended ExpInRange(double a) {
    return TableExp(a);
}

}  // namespace tsc
