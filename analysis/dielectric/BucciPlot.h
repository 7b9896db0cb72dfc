#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dielectric/DepolarizationCharge.h"
#include "analysis/reading/MeasuredCurve.h"

// The Bucci plot (whole-curve method) of a TSDC curve: at each point the
// relaxation time τ(T) = P(T)/J(T) = ∫_T^end I dT' / (β·I(T)), and over the
// part where τ is well determined the line ln τ = ln τ0 + E/kT of a Debye
// relaxation (k in eV/K, the simulator's constants).
namespace tsc::analysis {

struct BucciSettings {
    double heatingRate_K_per_min = 0;  // > 0
    // The range fitted, in K; unset ends are chosen from the curve: from where
    // the current has risen to kRangeCurrentFraction of the highest, up to
    // where it has fallen back to it or the charge left is down to
    // kRangeChargeFraction of the whole.
    std::optional<double> from_K, to_K;
};

inline constexpr double kRangeCurrentFraction = 0.05;
inline constexpr double kRangeChargeFraction = 0.1;

enum class BucciWarningKind {
    // The points bend away from the line: the quadratic term of ln τ in 1/kT
    // is significant (pValue of its F test below kCurvatureSignificance) and
    // large (slopeChange: the local slope's relative change across the range,
    // beyond kCurvatureSlopeChange in size). More than one relaxation, or a
    // distribution of them.
    Curved,
    TooFewPoints,  // points: fewer than kFewestGoodPoints in the range
    // T_K, fraction: as PolarizationWarningKind::CurrentAtEnd; every P(T), and
    // so every τ, is too small, most of all near the end.
    CurrentAtEnd,
};

inline constexpr double kCurvatureSignificance = 1e-3;
inline constexpr double kCurvatureSlopeChange = 0.05;
inline constexpr std::size_t kFewestGoodBucciPoints = 8;

struct BucciWarning {
    BucciWarningKind kind;
    std::size_t points = 0;
    double T_K = 0, fraction = 0;
    double pValue = 0, slopeChange = 0;
};

struct BucciPoint {
    double T_K = 0, tau_s = 0;
};

struct BucciResult {
    double E_eV = 0, E_eV_stderr = 0;
    double lnTau0 = 0, lnTau0_stderr = 0;
    double tau0_s = 0;
    double tau0_s_stderr = 0;         // τ0·σ(ln τ0), to first order
    double tau0_errorFactor = 0;      // exp σ(ln τ0): τ0 lies within ×/÷ this at one σ
    double T_from_K = 0, T_to_K = 0;  // the range fitted, both ends measured points
    std::size_t pointsInRange = 0;    // with a defined τ
    double reducedChiSquared = 0;     // of the line, against the curve's own noise
    double noise_A = 0;
    // Every point with a defined τ (positive current and charge left), by rising T.
    std::vector<BucciPoint> points;
    std::vector<BucciWarning> warnings;
};

// The line is fitted by generalized least squares: the errors of ln τ are
// those of the curve's noise through both I(T) and the integral, which makes
// neighbouring points correlated; their covariance, built from the noise, whitens
// them. The line's errors are scaled up by the reduced χ² when it exceeds 1.
// Throws MethodError for a curve the classical methods refuse, or with no
// maximum when the range is to be chosen; DepolarizationError ChargeNotPositive,
// or TooFewPointsInRange when fewer than three points of the range have a τ.
BucciResult BucciPlot(const MeasuredCurve& curve, const BucciSettings& settings);

}  // namespace tsc::analysis
