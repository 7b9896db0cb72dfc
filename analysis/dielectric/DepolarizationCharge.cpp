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

PolarizationResult Polarization(const MeasuredCurve& measured,
                                const PolarizationSettings& settings) {
    // Scale-free from here on; the charges come back in coulombs at the end,
    // through long double so that no step between overflows where the result
    // does not.
    const ScaledCurve scaled = ScaledToLargestCurrent(measured);
    const MeasuredCurve& curve = scaled.curve;
    const SmoothedCurve smoothed = SmoothCurve(curve);
    const long double toCoulomb = static_cast<long double>(scaled.scale) /
                                  (static_cast<long double>(settings.heatingRate_K_per_min) / 60);
    const long double area_m2 = static_cast<long double>(settings.area_mm2) * kSquareMetresPerMm2;
    const auto inDouble = [](long double value, DepolarizationQuantity quantity) {
        const double narrowed = static_cast<double>(value);
        // Below the smallest normal double a figure has lost digits.
        if (!std::isfinite(narrowed) ||
            (value != 0 && std::fabs(narrowed) < std::numeric_limits<double>::min()))
            throw DepolarizationError(DepolarizationErrorKind::BeyondRange, 0, 0, 0, 0, 0,
                                      quantity);
        return narrowed;
    };

    PolarizationResult result;
    result.T_K = measured.T;
    result.I_A = measured.I;
    result.noise_A = static_cast<double>(smoothed.noise * static_cast<long double>(scaled.scale));
    // A current of the wrong sign with a few points of noise above zero
    // passes the curve's own checks; its charge over the whole curve does not.
    const double wholeIntegral = IntegralToEnd(curve.T, curve.I).front();
    if (!(wholeIntegral > 0))
        throw DepolarizationError(DepolarizationErrorKind::ChargeNotPositive,
                                  static_cast<double>(wholeIntegral * toCoulomb));
    // The sum runs over the span that holds the charge: beyond it the current
    // is the baseline's, counted as zero, and P(T) is Q before it and 0 after.
    const SignalSpan span = FindSignalSpan(smoothed);
    const std::span<const double> T(curve.T.data() + span.first, span.last - span.first + 1);
    const std::span<const double> I(curve.I.data() + span.first, T.size());
    const std::vector<double> integral = IntegralToEnd(T, I);
    if (!(integral.front() > 0))
        throw DepolarizationError(DepolarizationErrorKind::ChargeNotPositive,
                                  static_cast<double>(integral.front() * toCoulomb));
    const long double charge = integral.front() * toCoulomb;
    // The noise through the sum, and the sum's own error on the points'
    // spacing, which is what remains on a computed curve without noise.
    const double noiseError = smoothed.noise * std::sqrt(IntegralToEndNoiseFactor(T).front());
    const long double chargeError =
        std::hypot(noiseError, TrapezoidErrorEstimate(T, I)) * toCoulomb;
    result.charge_C = inDouble(charge, DepolarizationQuantity::Charge);
    result.charge_C_stderr = static_cast<double>(chargeError);
    result.polarization_C_per_m2 = inDouble(charge / area_m2, DepolarizationQuantity::Polarization);
    result.polarization_C_per_m2_stderr = static_cast<double>(chargeError / area_m2);
    result.residual_C_per_m2.assign(curve.size(), 0.0);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double remaining = i < span.first  ? integral.front()
                                 : i > span.last ? 0.0
                                                 : integral[i - span.first];
        result.residual_C_per_m2[i] = static_cast<double>(remaining * toCoulomb / area_m2);
    }

    if (settings.voltage_V && settings.thickness_mm) {
        const long double field_V_per_m =
            static_cast<long double>(*settings.voltage_V) /
            (static_cast<long double>(*settings.thickness_mm) * kMetresPerMm);
        const long double perField = 1 / (kVacuumPermittivity * field_V_per_m);
        result.relaxationStrength =
            inDouble(charge / area_m2 * perField, DepolarizationQuantity::RelaxationStrength);
        result.relaxationStrength_stderr = static_cast<double>(chargeError / area_m2 * perField);
    } else {
        result.relaxationStrength = result.relaxationStrength_stderr =
            std::numeric_limits<double>::quiet_NaN();
    }
    result.warnings = BaselineWarnings(smoothed.T, smoothed.y, smoothed.smoothedNoise);
    return result;
}

}  // namespace tsc::analysis
