#pragma once

#include <cstddef>
#include <vector>

#include "analysis/methods/StraightLineFit.h"

// The heating-rate method: a first-order peak measured at several heating
// rates β moves its maximum Tm so that βE/(kTm²) = V·exp(−E/kTm), that is
//   ln(Tm²/β) = E·(1/kTm) + ln(E/(kV)),
// a straight line in 1/kTm whose slope is E and whose intercept gives V. k is
// the simulator's (core/PhysicalConstants.h: about 8.629e-5 eV/K).
namespace tsc::analysis {

// One curve's heating rate and its peaks' maxima, by rising Tm.
struct HeatingRateCurve {
    double heatingRate_K_per_min = 0;
    std::vector<double> Tm_K;
};

struct HeatingRatePeak {
    std::vector<double> Tm_K;  // one per curve, in the order of the curves
    // The line's points: x = 1/(k·Tm) [1/eV], y = ln(Tm²/β) with β in K/s.
    std::vector<double> x_per_eV, y;
    StraightLine line;
    double E_eV = 0, E_eV_stderr = 0;  // the slope
    // V = (E/k)·exp(−intercept); its error by the delta method from the errors
    // of E and the intercept and their covariance, also as a factor exp(σ of ln V).
    double V_per_s = 0, V_per_s_stderr = 0, V_error_factor = 0;
};

enum class HeatingRateWarningKind {
    TwoRatesOnly,        // the line passes through both points: no errors
    MaximaFallWithRate,  // peak: E came out ≤ 0, the maxima do not rise with β
    // The maxima are of general-order peaks, whose maxima follow another
    // condition: the line's E carries a bias its error does not include.
    NotFirstOrder,
};

struct HeatingRateWarning {
    HeatingRateWarningKind kind;
    std::size_t peak = 0;  // 0-based, by Tm; unused for TwoRatesOnly
};

struct HeatingRateResult {
    std::vector<double> heatingRates_K_per_min;  // one per curve
    std::vector<HeatingRatePeak> peaks;          // peak k of every curve, by rising Tm
    std::vector<HeatingRateWarning> warnings;
};

// Needs two curves or more with at least two different rates, all with the same
// number of peaks, at least one (MethodError TooFewCurves, TooFewRates,
// NoMaximum, PeakCountsDiffer, NonPositiveMaximum otherwise). Peak k of every curve forms the line
// of peak k. For curves of one first-order peak of 1 eV made at 1, 2 and 5 K/min the line gives
// back 1 eV and the V the curves were made with.
HeatingRateResult HeatingRateAnalysis(const std::vector<HeatingRateCurve>& curves);

}  // namespace tsc::analysis
