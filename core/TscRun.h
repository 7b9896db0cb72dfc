#pragma once

#include "TscCalculationState.h"
#include "TscParameters.h"
#include "TscRunObserver.h"

namespace tsc {

// The SI values of a run's parameters, derived into `s` after the reading:
// S_m2, E_J, B_Ks, N_m2 in that order; N_m2 can overflow (EOverflow).
void DeriveSiValues(TscCalculationState& s);

// Everything a run does before its sweep: assign dT, k and q; read the fields
// (ReadTscParameters); derive the SI values. Throws what the reading throws.
void PrepareTscRun(const FieldTextSource& fieldText, TscCalculationState& s);

// One whole calculation, as one press of the calculate button makes it: assign
// dT, k and q; read the fields (ReadTscParameters); derive the SI values; sweep.
// Ends normally when the sweep passes Tend, otherwise with the first exception;
// the points already delivered stay delivered. The sweep is RunTscSweepFast, which
// gives exactly the results of RunTscSweep.
void RunTscCalculation(const FieldTextSource& fieldText, TscCalculationState& s,
                       TscRunObserver& observer);

}  // namespace tsc
