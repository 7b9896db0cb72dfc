#include "analysis/dielectric/DepolarizationCharge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/dielectric/ChargeIntegral.h"
#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/dielectric/SignalSpan.h"
#include "analysis/methods/SmoothedCurve.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// An end counts as off the baseline only where it stands clear of the
// smoothed curve's own scatter as well.
constexpr double kNoiseMultiple = 3;

constexpr double kSquareMetresPerMm2 = 1e-6;
constexpr double kMetresPerMm = 1e-3;

}  // namespace

std::vector<PolarizationWarning> BaselineWarnings(const std::vector<double>& T,
                                                  const std::vector<double>& smoothed,
                                                  double smoothedNoise) {
    std::vector<PolarizationWarning> warnings;
    if (smoothed.empty())
        return warnings;
    const double top = *std::max_element(smoothed.begin(), smoothed.end());
    const auto offBaseline = [&](double y) {
        return y > kBaselineFraction * top && y > kNoiseMultiple * smoothedNoise;
    };
    if (offBaseline(smoothed.front()))
        warnings.push_back(
            {PolarizationWarningKind::CurrentAtStart, T.front(), smoothed.front() / top});
    if (offBaseline(smoothed.back()))
        warnings.push_back(
            {PolarizationWarningKind::CurrentAtEnd, T.back(), smoothed.back() / top});
    return warnings;
}

PolarizationResult Polarization(const MeasuredCurve& curve, const PolarizationSettings& settings) {
    const SmoothedCurve smoothed = SmoothCurve(curve);
    const double beta_K_per_s = settings.heatingRate_K_per_min / 60;
    const double area_m2 = settings.area_mm2 * kSquareMetresPerMm2;

    PolarizationResult result;
    result.T_K = curve.T;
    result.I_A = curve.I;
    result.noise_A = smoothed.noise;
    // A current of the wrong sign with a few points of noise above zero
    // passes the curve's own checks; its charge over the whole curve does not.
    const double wholeCharge = IntegralToEnd(curve.T, curve.I).front() / beta_K_per_s;
    if (!(wholeCharge > 0))
        throw DepolarizationError(DepolarizationErrorKind::ChargeNotPositive, wholeCharge);
    // The sum runs over the span that holds the charge: beyond it the current
    // is the baseline's, counted as zero, and P(T) is Q before it and 0 after.
    const SignalSpan span = FindSignalSpan(smoothed);
    const std::span<const double> T(curve.T.data() + span.first, span.last - span.first + 1);
    const std::span<const double> I(curve.I.data() + span.first, T.size());
    const std::vector<double> integral = IntegralToEnd(T, I);
    result.charge_C = integral.front() / beta_K_per_s;
    if (!(result.charge_C > 0))
        throw DepolarizationError(DepolarizationErrorKind::ChargeNotPositive, result.charge_C);
    result.charge_C_stderr =
        smoothed.noise * std::sqrt(IntegralToEndNoiseFactor(T).front()) / beta_K_per_s;
    result.polarization_C_per_m2 = result.charge_C / area_m2;
    result.polarization_C_per_m2_stderr = result.charge_C_stderr / area_m2;
    result.residual_C_per_m2.assign(curve.size(), 0.0);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double remaining = i < span.first  ? integral.front()
                                 : i > span.last ? 0.0
                                                 : integral[i - span.first];
        result.residual_C_per_m2[i] = remaining / (beta_K_per_s * area_m2);
    }

    if (settings.voltage_V && settings.thickness_mm) {
        const double field_V_per_m = *settings.voltage_V / (*settings.thickness_mm * kMetresPerMm);
        result.relaxationStrength =
            result.polarization_C_per_m2 / (kVacuumPermittivity * field_V_per_m);
        result.relaxationStrength_stderr =
            result.polarization_C_per_m2_stderr / (kVacuumPermittivity * field_V_per_m);
    } else {
        result.relaxationStrength = result.relaxationStrength_stderr =
            std::numeric_limits<double>::quiet_NaN();
    }
    result.warnings = BaselineWarnings(smoothed.T, smoothed.y, smoothed.smoothedNoise);
    return result;
}

}  // namespace tsc::analysis
