/*
 * Turns the field texts into a ready run state and hands it to the fast sweep, which reports each
 * point through the observer.
 */
#include "TscRun.h"

#include "ExtendedArithmetic.h"
#include "TscSweepFast.h"

namespace tsc {

void DeriveSiValues(TscCalculationState& s) {
    s.S_m2 = Store(Mul(kSquareMillimetre, s.S));
    s.E_J = Store(Mul(s.E, kElectronVolt));
    s.B_Ks = Store(Mul(kPerMinute, s.B));
    s.N_m2 = Store(Mul(s.N, kPerSquareCentimetre));
}

void PrepareTscRun(const FieldTextSource& fieldText, TscCalculationState& s) {
    s.dT = kTemperatureStep;
    s.k = kBoltzmann;
    s.q = kChargeFactor;

    // Read into a local first: when the reading throws, s keeps its earlier parameters and only
    // dT, k and q are new.
    const TscParameters p = ReadTscParameters(fieldText);
    s.S = p.S;
    s.E = p.E;
    s.V = p.V;
    s.B = p.B;
    s.n = p.n;
    s.N = p.N;
    s.To = p.To;
    s.Tend = p.Tend;

    // Only after the copies above, since each SI value is derived from the just-read S, E, B or N.
    DeriveSiValues(s);
}

void RunTscCalculation(const FieldTextSource& fieldText, TscCalculationState& s,
                       TscRunObserver& observer) {
    PrepareTscRun(fieldText, s);
    RunTscSweepFast(s, observer);
}

}  // namespace tsc
