#include "Exponential.h"

#include <limits>

#include "ExtendedExp.h"

namespace tsc {

Extended Exponential(double a, TscRunObserver& observer) {
    if (a >= kExpOverflowThreshold) {
        observer.OnExpOverflow();
        return std::numeric_limits<Extended>::infinity();
    }
    if (a <= kExpUnderflowThreshold)
        return 0.0L;
    return ExpInRange(a);
}

}  // namespace tsc
