#pragma once

#include "ExtendedArithmetic.h"
#include "TscCalculationState.h"
#include "TscRunObserver.h"

// The temperature sweep: the whole numeric recipe of a run.
//
// For T = To, To + dT, … while T <= Tend, the current of first-order TSC,
//   I(T) = q·V·N_m2·S_m2 · exp(−E_J/(k·T) − (V/B_Ks) · ∫[To,T] exp(−E_J/(k·x)) dx),
// with the integral taken afresh at every T by the trapezoidal rule with n
// subintervals. Every operation and store follows ExtendedArithmetic.h in the
// order written in TscSweep.cpp; changing that order changes printed digits.
namespace tsc {

// exp(−E_J/(k·x)) in extended precision, with the run's E and k.
Extended BoltzmannFactor(const TscCalculationState& s, double x, TscRunObserver& observer);

// One step at s.T: h, sum, i, integral and I. Throws the run's faults, and
// ENeverEndingRun when the node counter could never reach n − 1.
void ComputeTscStep(TscCalculationState& s, TscRunObserver& observer);

// The sweep from s.To: one point per step, delivered before the next step starts.
// Throws ENeverEndingRun, after the last point that can be delivered, when adding
// dT no longer changes T.
void RunTscSweep(TscCalculationState& s, TscRunObserver& observer);

}  // namespace tsc
