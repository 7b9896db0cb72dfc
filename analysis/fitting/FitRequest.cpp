/*
 * Validates a fit's request before anything is fitted, throwing a FitError that carries its kind
 * and the numbers its message needs. CheckFitRequest checks the curve first (lengths, size,
 * finite, positive and rising temperatures, sign of the current), then calls CheckFitSettings,
 * then checks the starts against the curve's range. When several things are wrong, this order
 * decides which one is reported. CheckEnoughPoints stands apart because it needs a peak count and
 * a background parameter count.
 */
#include "analysis/fitting/FitRequest.h"

#include <algorithm>
#include <cmath>

#include "analysis/features/CurrentSign.h"

namespace tsc::analysis {

namespace {

// Five points at least, whatever the model; CheckEnoughPoints may ask for more.
constexpr std::size_t kFewestPoints = 5;

// [[noreturn]] makes the switch cases below that call Fail end there, without falling through.
[[noreturn]] void Fail(FitError error) {
    throw error;
}

FitError Error(FitError::Kind kind) {
    return FitError(kind);
}

FitError AtPoint(FitError::Kind kind, std::size_t index) {
    FitError e(kind);
    e.index = index;
    return e;
}

// NaN, infinities, zero and negatives all fail.
bool PositiveFinite(double v) {
    return v > 0 && std::isfinite(v);
}

// Both ends must be positive and finite, with low strictly below high; for example, {0, 5} fails.
bool ValidRange(const ValueRange& r) {
    return PositiveFinite(r.low) && PositiveFinite(r.high) && r.low < r.high;
}

}  // namespace

// E and V count unless fixed, N always counts, and b counts only for the general order when not
// fixed. For example, the general order with nothing fixed gives 4; the first order with E fixed
// gives 2.
int FreeParametersPerPeak(const FitSettings& settings) {
    return (settings.fixE ? 0 : 1) + (settings.fixV ? 0 : 1) + 1 +
           (settings.order == PeakOrder::General && !settings.fixB ? 1 : 0);
}

void CheckEnoughPoints(std::size_t points, const FitSettings& settings, int peaks,
                       int backgroundParameters) {
    // One point more than the free parameters is needed: 3 peaks of 4 with 3 background parameters
    // need 16.
    const std::size_t needed = static_cast<std::size_t>(peaks * FreeParametersPerPeak(settings) +
                                                        backgroundParameters + 1);
    if (points < needed) {
        FitError e = Error(FitError::Kind::TooFewPoints);
        e.count = points;
        e.needed = needed;
        e.peaks = peaks;
        Fail(e);
    }
}

void CheckFitSettings(const FitSettings& settings) {
    if (!PositiveFinite(settings.heatingRate_K_per_min))
        Fail(Error(FitError::Kind::HeatingRateInvalid));
    if (!PositiveFinite(settings.area_mm2))
        Fail(Error(FitError::Kind::AreaInvalid));
    // 0 and 14 are both rejected. A negative count is reported as 0, since count is unsigned.
    if (settings.peakCount && (*settings.peakCount < 1 || *settings.peakCount > kMostPeaks)) {
        FitError e = Error(FitError::Kind::PeakCountInvalid);
        e.count = static_cast<std::size_t>(std::max(*settings.peakCount, 0));
        e.needed = kMostPeaks;
        Fail(e);
    }
    if (settings.starts.size() > static_cast<std::size_t>(kMostPeaks)) {
        FitError e = Error(FitError::Kind::TooManyStarts);
        e.count = settings.starts.size();
        e.needed = kMostPeaks;
        Fail(e);
    }
    // Starts given together with a count must agree in number; with no count, the starts set it.
    if (!settings.starts.empty() && settings.peakCount &&
        static_cast<std::size_t>(*settings.peakCount) != settings.starts.size()) {
        FitError e = Error(FitError::Kind::StartsDoNotMatch);
        e.peaks = *settings.peakCount;
        e.count = settings.starts.size();
        Fail(e);
    }
    if (settings.distribution != PeakDistribution::None && settings.order != PeakOrder::First)
        Fail(Error(FitError::Kind::DistributionNeedsFirstOrder));
    // Both ranges are checked the same way, energy first, and the first invalid one is reported
    // with its ends.
    for (auto [range, kind] :
         {std::pair{settings.energy_eV, FitError::Kind::EnergyRangeInvalid},
          std::pair{settings.frequency_per_s, FitError::Kind::FrequencyRangeInvalid}})
        if (!ValidRange(range)) {
            FitError e = Error(kind);
            e.low = range.low;
            e.high = range.high;
            Fail(e);
        }
    // An E of 0 means the start gives no energy, and the search supplies one. Any other E must lie
    // in the range; the negated test also rejects NaN.
    for (const PeakStart& s : settings.starts)
        if (s.E_eV != 0 &&
            !(s.E_eV >= settings.energy_eV.low && s.E_eV <= settings.energy_eV.high)) {
            FitError e = Error(FitError::Kind::StartEnergyOutsideRange);
            e.value = s.E_eV;
            e.low = settings.energy_eV.low;
            e.high = settings.energy_eV.high;
            Fail(e);
        }
}

void CheckFitRequest(const MeasuredCurve& curve, const FitSettings& settings) {
    if (curve.T.size() != curve.I.size()) {
        FitError e = Error(FitError::Kind::CountsDiffer);
        e.count = curve.T.size();
        e.needed = curve.I.size();
        Fail(e);
    }
    if (curve.size() < kFewestPoints) {
        FitError e = Error(FitError::Kind::TooFewPoints);
        e.count = curve.size();
        e.needed = kFewestPoints;
        Fail(e);
    }
    // Points are checked in order and reported 1-based, so the first bad point is the one named.
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (!std::isfinite(curve.T[i]) || !std::isfinite(curve.I[i]))
            Fail(AtPoint(FitError::Kind::PointNotFinite, i + 1));
        if (curve.T[i] <= 0)
            Fail(AtPoint(FitError::Kind::TemperatureNotPositive, i + 1));
        if (i > 0 && curve.T[i] <= curve.T[i - 1])
            Fail(AtPoint(FitError::Kind::TemperatureNotRising, i + 1));
    }
    // Zero and negative currents end the request; only a curve judged positive goes on.
    switch (CurveCurrentSign(curve.I)) {
        case CurrentSign::Positive:
            break;
        case CurrentSign::AllZero:
            Fail(Error(FitError::Kind::CurrentsAllZero));
        case CurrentSign::Negative:
            Fail(Error(FitError::Kind::NoPositiveCurrent));
    }
    CheckFitSettings(settings);
    // A start may lie anywhere on the measured range, both ends included.
    for (const PeakStart& s : settings.starts)
        if (!(s.Tm_K >= curve.T.front() && s.Tm_K <= curve.T.back())) {
            FitError e = Error(FitError::Kind::StartOutsideCurve);
            e.value = s.Tm_K;
            e.low = curve.T.front();
            e.high = curve.T.back();
            Fail(e);
        }
}

}  // namespace tsc::analysis
