#pragma once

#include "Exponential.h"
#include "ExtendedArithmetic.h"

namespace tsc {

// e^a rounded to the nearest extended value (ties to even), for
// kExpUnderflowThreshold < a < kExpOverflowThreshold (a a double).
Extended RoundedExp(double a);

// The same, settled by MPFR at 64-bit precision: the reference, and the fallback
// for undecided arguments.
Extended RoundedExpMpfr(double a);

}  // namespace tsc
