/*
 * Applies the run's range rule before calling RoundedExp, so RoundedExp only gets arguments
 * strictly between the two thresholds.
 */
#include "Exponential.h"

#include <limits>

#include "RoundedExp.h"

namespace tsc {

Extended Exponential(double a, TscRunObserver& observer) {
    if (a >= kExpOverflowThreshold) {
        observer.OnExpOverflow();
        return std::numeric_limits<Extended>::infinity();
    }
    if (a <= kExpUnderflowThreshold)
        return 0.0L;
    return RoundedExp(a);
}

}  // namespace tsc
