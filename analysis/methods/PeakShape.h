#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

// The peak-shape method (Chen's): from the half-intensity temperatures
// T1 < Tm < T2 of an isolated peak, with τ = Tm − T1, δ = T2 − Tm, ω = T2 − T1,
//   E_α = c_α·kTm²/α − b_α·2kTm   for α = τ, δ, ω, with
//   c_τ = 1.51 + 3.0(μg − 0.42),  b_τ = 1.58 + 4.2(μg − 0.42),
//   c_δ = 0.976 + 7.3(μg − 0.42), b_δ = 0,
//   c_ω = 2.52 + 10.2(μg − 0.42), b_ω = 1,
// where the symmetry factor μg = δ/ω is about 0.42 for the first order and
// 0.52 for the second (k/eV = 8.629e-5 eV/K, the simulator's constants).
namespace tsc::analysis {

// The kinetic order b whose peaks have the symmetry factor μg, interpolated in
// a table worked out from this program's own general-order model at E/kTm ≈ 29
// (μg moves by about ±0.008 for E/kTm from 19 to 43). NaN more than 0.02
// outside the table's range (b = 1 to 3); clamped to it within.
//   0.419 -> 1    0.5188 -> 2    0.40 -> 1    0.30 -> NaN
double OrderFromSymmetry(double mu_g);

enum class PeakShapeWarningKind {
    HalfMaximumNotReached,    // side: the curve meets a valley (T_K: the other maximum) or the
                              // end of the data (T_K: NaN) before falling to half of Im
    ShoulderWithinHalfWidth,  // T_K: a shoulder or another peak between T1 and T2
    FirstOrderAssumed,        // μg unknown: E from the one half-width with μg = 0.42
    SymmetryOutOfRange,       // mu_g: outside what any order from 1 to 3 gives
};

enum class PeakSide { Low, High };

struct PeakShapeWarning {
    PeakShapeWarningKind kind;
    PeakSide side = PeakSide::Low;
    double T_K = 0;
    double mu_g = 0;
};

struct PeakShapeResult {
    double Tm_K = 0, Im = 0;
    double T1_K = 0, T2_K = 0;  // NaN where the curve does not fall to Im/2
    double E_tau_eV = 0, E_delta_eV = 0, E_omega_eV = 0;
    double mu_g = 0, b = 0;
    std::vector<PeakShapeWarning> warnings;
};

// The peak nearest to peakTm_K (none: the highest maximum), read off the
// smoothed curve; the half-intensity crossings are interpolated linearly
// between its points. Throws MethodError (TooFewPoints, NoMaximum).
PeakShapeResult PeakShape(const MeasuredCurve& curve, std::optional<double> peakTm_K);

}  // namespace tsc::analysis
