#pragma once

#include <cstddef>

#include "analysis/methods/SmoothedCurve.h"

// The part of a depolarization curve that holds its charge: from where the
// smoothed current first stands clear of the noise (kSignalNoiseMultiple
// smoothed scatters) to where it last does, each end widened by half its
// distance from the highest maximum. A relaxation's current dies away
// exponentially, its low-temperature tail with kT²/E, so the widening keeps all
// but a few hundredths of a per cent of the charge below the noise; outside the
// span the current is the baseline's noise, and summing it would add only
// scatter. The ends are fixed by the signal, not by where the noise happens
// to cross zero, so that they do not pick the noise's own excursions.
namespace tsc::analysis {

struct SignalSpan {
    std::size_t first = 0, last = 0;  // both included
};

inline constexpr double kSignalNoiseMultiple = 3;

// The whole curve where the smoothed current never stands clear of its noise
// or the widening passes an end.
//   a peak at 300 K, clear of the noise from 260 to 320 K -> 240 to 330 K
SignalSpan FindSignalSpan(const SmoothedCurve& smoothed);

}  // namespace tsc::analysis
