#pragma once

#include "TscCalculationState.h"

namespace tsc {

// What a run hands out while it goes on, on the thread that started it.
class TscRunObserver {
public:
    virtual ~TscRunObserver() = default;

    // One finished step's point; the next step starts only after this returns.
    virtual void OnPoint(const TscPoint& point) = 0;

    // The exponential overflowed (kExpOverflowReport). Not a failure: when this
    // returns, the run goes on with +inf.
    virtual void OnExpOverflow() = 0;
};

}  // namespace tsc
