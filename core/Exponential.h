#pragma once

#include "ExtendedArithmetic.h"
#include "TscRunObserver.h"

// The exponential of the run, with its range rule:
//   a >= 709.7822265625   -> reports "exp: OVERFLOW error" to the observer, then +inf
//   a <= -708.39599609375 -> 0, silently
//   otherwise             -> e^a rounded to the nearest extended value (RoundedExp.h)
namespace tsc {

inline constexpr double kExpOverflowThreshold = 709.7822265625;
inline constexpr double kExpUnderflowThreshold = -708.39599609375;
inline constexpr const char* kExpOverflowReport = "exp: OVERFLOW error";

Extended Exponential(double a, TscRunObserver& observer);

}  // namespace tsc
