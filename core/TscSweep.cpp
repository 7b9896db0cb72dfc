#include "TscSweep.h"

#include "Exponential.h"
#include "TscParameters.h"

namespace tsc {

namespace {

// From 2^53 on, 1 + i rounds back to i in a double: a node counter that must pass
// this can never end its loop.
constexpr Extended kNodeCounterLimit = 9007199254740992.0L;

}  // namespace

// Each operation of the recipe is its own statement: C++ leaves the evaluation
// order of function arguments open, and the order decides which fault or
// overflow report comes first.

Extended BoltzmannFactor(const TscCalculationState& s, double x, TscRunObserver& observer) {
    const double e = Store(Mul(s.E, kElectronVolt));
    const Extended kx = Mul(s.k, x);
    const double y = Store(Div(-static_cast<Extended>(e), kx));
    return Exponential(y, observer);
}

void ComputeTscStep(TscCalculationState& s, TscRunObserver& observer) {
    // 1. Step width.
    s.h = Store(Div(Sub(s.T, s.To), s.n));

    // 2.–3. Interior nodes i = 1 … ⌊n − 1⌋.
    s.sum = 0;
    s.i = 1;
    if (Sub(s.n, 1) >= kNodeCounterLimit)
        throw ENeverEndingRun(kNodeCounterStuckMessage);
    while (Sub(s.n, 1) >= s.i) {
        const Extended ih = Mul(s.i, s.h);
        const double x = Store(Add(ih, s.To));
        const Extended f = BoltzmannFactor(s, x, observer);
        s.sum = Store(Add(f, s.sum));
        s.i = Store(Add(1, s.i));
    }

    // 4. p = f(To) + 2·sum.
    const Extended fStart = BoltzmannFactor(s, s.To, observer);
    const Extended twiceSum = Mul(2, s.sum);
    const double p = Store(Add(fStart, twiceSum));

    // 5. integral = ((f(T) + p)·h)·0.5.
    const Extended fEnd = BoltzmannFactor(s, s.T, observer);
    const Extended ends = Add(fEnd, p);
    const Extended scaled = Mul(ends, s.h);
    s.integral = Store(Mul(scaled, 0.5L));

    // 6. exponent = (−E_J)/(k·T) − (V/B_Ks)·integral.
    const Extended kT = Mul(s.k, s.T);
    const Extended activation = Div(-static_cast<Extended>(s.E_J), kT);
    const Extended escapeRate = Div(s.V, s.B_Ks);
    const Extended depletion = Mul(escapeRate, s.integral);
    const double exponent = Store(Sub(activation, depletion));

    // 7. I = exp(exponent)·(((q·V)·N_m2)·S_m2).
    const Extended decay = Exponential(exponent, observer);
    const Extended qV = Mul(s.q, s.V);
    const Extended qVN = Mul(qV, s.N_m2);
    const Extended prefactor = Mul(qVN, s.S_m2);
    s.I = Store(Mul(decay, prefactor));
}

void RunTscSweep(TscCalculationState& s, TscRunObserver& observer) {
    s.T = s.To;
    while (s.T <= s.Tend) {
        ComputeTscStep(s, observer);
        observer.OnPoint({s.T, s.I});
        const double next = Store(Add(s.T, s.dT));
        if (next == s.T)
            throw ENeverEndingRun(kTemperatureStuckMessage);
        s.T = next;
    }
}

}  // namespace tsc
