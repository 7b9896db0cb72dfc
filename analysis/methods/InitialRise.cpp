#include "analysis/methods/InitialRise.h"

#include <cmath>
#include <limits>

#include "analysis/methods/SmoothedCurve.h"
#include "analysis/methods/StraightLineFit.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr std::size_t kFewestGoodPoints = 5;
// The signal starts where the smoothed curve stands this many noise scatters up.
constexpr double kNoiseMultiple = 5;
// How far E at another cut may move before the peak counts as overlapped: by
// more than this fraction and by more than this many of that cut's standard errors.
constexpr double kCutTolerance = 0.05;
constexpr double kCutSigmas = 3;
// The scatter of ln I that a point has beside its noise: the straight line
// itself is not truer than about 1 % over the range, where a little charge has
// already left. On a clean curve the points well above the noise then weigh
// alike, so the top of the range does not outweigh the decades below it; on a
// noisy one the noise rules, σ(ln I) = noise/I.
constexpr double kRelativePrecision = 1e-2;

struct Range {
    std::size_t first = 0, last = 0;  // both included; empty when last < first
    std::size_t size() const { return last + 1 > first ? last + 1 - first : 0; }
};

// What the range needs to know of the peak.
struct RisingSide {
    const MeasuredCurve& curve;
    const SmoothedCurve& smoothed;
    std::size_t lowest;  // the valley to a lower maximum, or the first point
    std::size_t top;     // the maximum's index
    double Im;
    double floor;  // where the signal starts
};

Range RangeBelow(const RisingSide& side, double upTo) {
    std::size_t end = side.lowest;
    while (end < side.top && side.smoothed.y[end] <= upTo * side.Im)
        ++end;
    if (end == side.lowest)
        return {1, 0};
    Range range{end - 1, end - 1};
    if (!(side.curve.I[range.last] > 0) || side.smoothed.y[range.last] <= side.floor)
        return {1, 0};
    while (range.first > side.lowest && side.smoothed.y[range.first - 1] > side.floor &&
           side.curve.I[range.first - 1] > 0)
        --range.first;
    return range;
}

struct LineEnergy {
    double E_eV = std::numeric_limits<double>::quiet_NaN();
    double E_eV_stderr = std::numeric_limits<double>::quiet_NaN();
};

LineEnergy EnergyOver(const MeasuredCurve& curve, double noise, Range range) {
    if (range.size() < 2)
        return {};
    std::vector<double> x, lnI, weights;
    for (std::size_t i = range.first; i <= range.last; ++i) {
        x.push_back(1 / (kBoltzmann_eV * curve.T[i]));
        lnI.push_back(std::log(curve.I[i]));
        const double relative = noise / curve.I[i];
        weights.push_back(1 / (relative * relative + kRelativePrecision * kRelativePrecision));
    }
    const StraightLine line = FitStraightLine(x, lnI, weights);
    return {-line.slope, line.slope_stderr};
}

// Where the smoothed curve first reaches half its maximum on the rising side.
double HalfRiseTemperature(const RisingSide& side) {
    std::size_t i = side.lowest;
    while (i < side.top && side.smoothed.y[i] < side.Im / 2)
        ++i;
    return side.smoothed.T[i];
}

void WarnOfOverlaps(const RisingSide& side, const std::vector<CurveMaximum>& maxima,
                    std::size_t chosen, InitialRiseResult& result) {
    if (chosen > 0 && side.smoothed.y[side.lowest] > side.floor)
        result.warnings.push_back({.kind = InitialRiseWarningKind::OverlappingPeak,
                                   .T_K = maxima[chosen - 1].Tm_K,
                                   .fraction = side.smoothed.y[side.lowest] / side.Im});
    // A shoulder below the peak's own minimum of y″, which lies near Tm (within
    // half the rise from Im/2 to Im).
    const double lowestT = side.smoothed.T[side.lowest];
    const double Tm = maxima[chosen].Tm_K;
    const double ownReach = 0.5 * (Tm - HalfRiseTemperature(side));
    for (const PeakCandidate& feature : side.smoothed.features)
        if (feature.Tm < Tm - ownReach &&
            (chosen == 0 ? feature.Tm >= lowestT : feature.Tm > lowestT))
            result.warnings.push_back({.kind = InitialRiseWarningKind::OverlappingPeak,
                                       .T_K = feature.Tm,
                                       .fraction = std::numeric_limits<double>::quiet_NaN()});
}

void WarnOfCutDependence(InitialRiseResult& result) {
    const InitialRiseCut* worst = nullptr;
    for (const InitialRiseCut& cut : result.cuts) {
        const double shift = std::fabs(cut.E_eV - result.E_eV);
        if (shift > kCutTolerance * result.E_eV && shift > kCutSigmas * cut.E_eV_stderr &&
            (!worst || shift > std::fabs(worst->E_eV - result.E_eV)))
            worst = &cut;
    }
    if (worst)
        result.warnings.push_back({.kind = InitialRiseWarningKind::EnergyDependsOnCut,
                                   .fraction = worst->upTo,
                                   .E_eV = result.E_eV,
                                   .otherE_eV = worst->E_eV});
}

}  // namespace

InitialRiseResult InitialRise(const MeasuredCurve& curve, const InitialRiseSettings& settings) {
    const SmoothedCurve smoothed = SmoothCurve(curve);
    const std::vector<CurveMaximum> maxima = FindMaxima(smoothed);
    const std::size_t chosen = ChooseMaximum(maxima, settings.peakTm_K);
    const CurveMaximum& peak = maxima[chosen];
    const RisingSide side{
        curve,
        smoothed,
        chosen > 0 ? ValleyBetween(smoothed, maxima[chosen - 1].index, peak.index) : 0,
        peak.index,
        peak.Im,
        kNoiseMultiple * smoothed.noise};

    InitialRiseResult result;
    result.Tm_K = peak.Tm_K;
    result.Im = peak.Im;
    result.noise = smoothed.noise;
    const Range range = RangeBelow(side, settings.upTo);
    result.points = range.size();
    const LineEnergy energy = EnergyOver(curve, smoothed.noise, range);
    result.E_eV = energy.E_eV;
    result.E_eV_stderr = energy.E_eV_stderr;
    if (range.size() > 0) {
        result.T_from_K = curve.T[range.first];
        result.T_to_K = curve.T[range.last];
    } else {
        result.T_from_K = result.T_to_K = std::numeric_limits<double>::quiet_NaN();
    }
    for (const double upTo : settings.cuts) {
        const Range cutRange = RangeBelow(side, upTo);
        const LineEnergy cutEnergy = EnergyOver(curve, smoothed.noise, cutRange);
        result.cuts.push_back({upTo, cutEnergy.E_eV, cutEnergy.E_eV_stderr, cutRange.size()});
    }

    if (result.points < kFewestGoodPoints)
        result.warnings.push_back(
            {.kind = InitialRiseWarningKind::TooFewPoints, .points = result.points});
    WarnOfOverlaps(side, maxima, chosen, result);
    WarnOfCutDependence(result);
    return result;
}

}  // namespace tsc::analysis
