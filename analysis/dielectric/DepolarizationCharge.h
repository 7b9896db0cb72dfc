#pragma once

#include <optional>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

// The depolarized charge of a TSDC curve and the polarization it stood for:
// Q = ∫I dt = (1/β)∫I dT over the curve, P0 = Q/S, the residual polarization
// P(T) = (1/(βS))∫_T^end I dT', and with the poling voltage U across the
// thickness D the relaxation strength Δε = P0·D/(ε0·U) of a sample polarized
// to saturation.
namespace tsc::analysis {

struct PolarizationSettings {
    double heatingRate_K_per_min = 0;  // > 0
    double area_mm2 = 0;               // electrode area S, > 0
    // The poling voltage and the sample thickness, both or neither.
    std::optional<double> voltage_V, thickness_mm;
};

enum class PolarizationWarningKind {
    // T_K: the curve's last temperature; fraction: the smoothed current there
    // over the highest. Charge left beyond the end is missing: Q, P0 and every
    // P(T) are lower bounds.
    CurrentAtEnd,
    // T_K: the first temperature; fraction as above. Charge that left before
    // the record began is missing too.
    CurrentAtStart,
};

struct PolarizationWarning {
    PolarizationWarningKind kind;
    double T_K = 0;
    double fraction = 0;
};

// A fraction of the highest current above which an end of the curve has not
// returned to the baseline; shared by every analysis that integrates to the end.
inline constexpr double kBaselineFraction = 0.01;

struct PolarizationResult {
    // The standard errors are those of the curve's own noise through the sum.
    double charge_C = 0, charge_C_stderr = 0;
    double polarization_C_per_m2 = 0, polarization_C_per_m2_stderr = 0;
    // NaN without U and D.
    double relaxationStrength = 0, relaxationStrength_stderr = 0;
    double noise_A = 0;  // the scatter of the measured currents
    std::vector<double> T_K, I_A;
    std::vector<double> residual_C_per_m2;  // P(T) at each point; 0 at the last
    std::vector<PolarizationWarning> warnings;
};

// Throws MethodError for a curve the classical methods refuse (fewer than five
// points, no positive current), DepolarizationError ChargeNotPositive when the
// current integrates to Q ≤ 0.
PolarizationResult Polarization(const MeasuredCurve& curve, const PolarizationSettings& settings);

// Whether the ends of a curve stand above its baseline (kBaselineFraction of the
// highest smoothed current, and three smoothed noise scatters): the warnings
// every analysis that integrates the curve gives.
std::vector<PolarizationWarning> BaselineWarnings(const std::vector<double>& T,
                                                  const std::vector<double>& smoothed,
                                                  double smoothedNoise);

}  // namespace tsc::analysis
