/*
 * Judges whether each fitted peak can be believed, working on the curve the model draws rather
 * than on the raw parameters. OutlineOf finds a peak's maximum and its half-maximum points by
 * bisection on EvaluatePeak. JudgePeaks flags each peak on its own: height, closeness to its
 * bounds, frequency, order, width and where its maximum lies. It then compares every pair of
 * outlines to find twins. Severity and MeansNothing rank and sort the resulting flags.
 */
#include "analysis/fitting/PeakSoundness.h"

#include <algorithm>
#include <cmath>

namespace tsc::analysis {

namespace {

// T where the peak crosses `level` between lo (above it on the peak's side) and hi.
double Crossing(const PeakParameters& peak, const PeakContext& context, double inside,
                double outside, double level) {
    // Each of the sixty halvings moves whichever end is on the same side of `level` as mid, so
    // `inside` stays above the level and `outside` at or below it. That shrinks the bracket by
    // 2⁶⁰, below a double's resolution.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (inside + outside);
        (EvaluatePeak(peak, context, mid).value > level ? inside : outside) = mid;
    }
    return 0.5 * (inside + outside);
}

// Which end of [low, high] holds `value`, within `margin` in the value's own
// scale (the caller passes E relative, log10 V in decades): −1, +1, or 0.
int EndHolding(double value, double low, double high, double margin) {
    // The lower end is tried first, so in a range narrower than two margins a value near both ends
    // reports −1.
    if (value <= low + margin)
        return -1;
    if (value >= high - margin)
        return 1;
    return 0;
}

}  // namespace

PeakOutline OutlineOf(const PeakParameters& peak, const PeakContext& context) {
    PeakOutline o;
    const PeakMaximum top = FindPeakMaximum(peak, context);
    o.Tm = top.Tm;
    o.Im = top.Im;
    const double half = 0.5 * top.Im;
    // A peak already above half its height at the first point has had its rise cut off by the
    // data, so T1 stays at T0 and the half-width is measured from the data's start.
    o.riseMeasured = EvaluatePeak(peak, context, context.T0).value < half;
    o.T1 = o.riseMeasured ? Crossing(peak, context, o.Tm, context.T0, half) : context.T0;
    // Above the maximum the peak falls within some multiple of its rise.
    double step = std::max(o.Tm - o.T1, 1e-3 * o.Tm);
    // The step doubles until the peak has fallen to half, at most 60 times. With Tm = 400 K and T1
    // = 380 K it tries 420, 440, 480 and 560 K, and the first of these at or below half brackets
    // the bisection together with Tm.
    double outside = o.Tm + step;
    for (int i = 0; i < 60 && EvaluatePeak(peak, context, outside).value > half; ++i) {
        step *= 2;
        outside = o.Tm + step;
    }
    o.T2 = Crossing(peak, context, o.Tm, outside, half);
    return o;
}

SoundnessLimits LimitsOf(const FitData& data, double heightNoise, const SolveSettings& solve) {
    SoundnessLimits limits;
    limits.firstT = data.T.front();
    limits.lastT = data.T.back();
    // Needs at least one point in `data`; firstT and lastT take its first and last entries as the
    // measured range.
    limits.top = *std::max_element(data.y.begin(), data.y.end());
    limits.noise = heightNoise;
    limits.energy_eV = solve.energy_eV;
    limits.frequency_per_s = solve.frequency_per_s;
    limits.usualFrequency_per_s = solve.usualFrequency_per_s;
    limits.fixE = solve.fixE;
    limits.fixV = solve.fixV;
    limits.fitOrder = solve.fitOrder;
    limits.fixB = solve.fixB;
    limits.fitWidth = solve.fitWidth;
    return limits;
}

bool EnergyUndetermined(double E_eV, double E_eV_stderr) {
    // Written as a negated ≤ because every comparison with NaN is false, so an unknown standard
    // error also counts as undetermined.
    return !(E_eV_stderr <= kUndeterminedEnergyFraction * E_eV);
}

void AddFlag(std::vector<PeakFlag>& flags, PeakFlag flag) {
    if (std::find(flags.begin(), flags.end(), flag) == flags.end())
        flags.push_back(flag);
}

// The flags ranked above 0 are exactly those MeansNothing accepts. The returns after either switch
// are reached only for a value outside the listed enumerators.
int Severity(PeakFlag flag) {
    switch (flag) {
        case PeakFlag::NegligibleHeight:
            return 5;
        case PeakFlag::TwinOfNeighbour:
            return 4;
        case PeakFlag::MaximumOutsideData:
        case PeakFlag::FrequencyUnusual:
            return 3;
        case PeakFlag::EnergyAtLowerBound:
        case PeakFlag::EnergyAtUpperBound:
        case PeakFlag::FrequencyAtLowerBound:
        case PeakFlag::FrequencyAtUpperBound:
            return 2;
        case PeakFlag::EnergyUndetermined:
            return 1;
        case PeakFlag::OrderAtUpperBound:
        case PeakFlag::WidthAtLowerBound:
        case PeakFlag::WidthAtUpperBound:
        case PeakFlag::ErrorsUnknown:
        case PeakFlag::ResidualStructure:
            return 0;
    }
    return 0;
}

bool MeansNothing(PeakFlag flag) {
    switch (flag) {
        case PeakFlag::NegligibleHeight:
        case PeakFlag::EnergyAtLowerBound:
        case PeakFlag::EnergyAtUpperBound:
        case PeakFlag::FrequencyAtLowerBound:
        case PeakFlag::FrequencyAtUpperBound:
        case PeakFlag::MaximumOutsideData:
        case PeakFlag::FrequencyUnusual:
        case PeakFlag::TwinOfNeighbour:
        case PeakFlag::EnergyUndetermined:
            return true;
        case PeakFlag::OrderAtUpperBound:
        case PeakFlag::WidthAtLowerBound:
        case PeakFlag::WidthAtUpperBound:
        case PeakFlag::ErrorsUnknown:
        case PeakFlag::ResidualStructure:
            return false;
    }
    return false;
}

std::vector<std::vector<PeakFlag>> JudgePeaks(const std::vector<PeakParameters>& peaks,
                                              const PeakContext& context,
                                              const SoundnessLimits& limits) {
    const std::size_t K = peaks.size();
    std::vector<std::vector<PeakFlag>> flags(K);
    std::vector<PeakOutline> outlines(K);
    const double logLow = std::log10(limits.frequency_per_s.low);
    const double logHigh = std::log10(limits.frequency_per_s.high);
    for (std::size_t k = 0; k < K; ++k) {
        const PeakParameters& p = peaks[k];
        PeakOutline& o = outlines[k] = OutlineOf(p, context);
        std::vector<PeakFlag>& f = flags[k];
        // Negated so that a NaN height is flagged too; to pass, a peak must reach both the
        // fraction of the curve's maximum and the multiple of its noise.
        if (!(o.Im >= kNegligibleHeightFraction * limits.top &&
              o.Im >= kNegligibleHeightNoise * limits.noise))
            f.push_back(PeakFlag::NegligibleHeight);
        // Only a fitted E is checked. In logarithms the margin becomes a ratio, so E is flagged at
        // or below low·e^margin or at or above high/e^margin.
        if (!limits.fixE) {
            // Relative: ln E is E's own scale.
            const int end = EndHolding(std::log(p.E_eV), std::log(limits.energy_eV.low),
                                       std::log(limits.energy_eV.high), kAtBoundEnergyRelative);
            if (end != 0)
                f.push_back(end < 0 ? PeakFlag::EnergyAtLowerBound : PeakFlag::EnergyAtUpperBound);
        }
        if (!limits.fixV) {
            // A V clear of both bounds is then checked against the usual range, so a peak never
            // carries both a bound flag and FrequencyUnusual.
            const int end = EndHolding(p.log10V, logLow, logHigh, kAtBoundFrequencyDecades);
            if (end != 0)
                f.push_back(end < 0 ? PeakFlag::FrequencyAtLowerBound
                                    : PeakFlag::FrequencyAtUpperBound);
            else if (p.log10V < std::log10(limits.usualFrequency_per_s.low) ||
                     p.log10V > std::log10(limits.usualFrequency_per_s.high))
                f.push_back(PeakFlag::FrequencyUnusual);
        }
        if (limits.fitOrder && !limits.fixB && p.b >= kOrderRange.high - kAtBoundOrder)
            f.push_back(PeakFlag::OrderAtUpperBound);
        if (limits.fitWidth && p.E_width_eV <= kWidthRange.low + kAtBoundWidth_eV)
            f.push_back(PeakFlag::WidthAtLowerBound);
        if (limits.fitWidth && p.E_width_eV >= kWidthRange.high - kAtBoundWidth_eV)
            f.push_back(PeakFlag::WidthAtUpperBound);
        // A maximum at the first point is a tail whose peak was not measured; one
        // beyond the last point counts while the rise was measured and the
        // maximum lies within about a half-width of the end (a run stopped early).
        const bool beforeData = o.Tm <= limits.firstT + 1e-6 * limits.firstT;
        // Past the last point, a maximum passes only when the rise was measured and it lies at
        // most one half-width beyond lastT. With lastT = 500 K and a half-width of 15 K, Tm = 510
        // K passes and Tm = 520 K is flagged.
        const bool afterData =
            o.Tm > limits.lastT && (!o.riseMeasured || o.Tm - limits.lastT > o.halfWidth());
        if (beforeData || afterData)
            f.push_back(PeakFlag::MaximumOutsideData);
    }
    for (std::size_t k = 0; k < K; ++k)
        for (std::size_t j = k + 1; j < K; ++j) {
            const double width = 0.5 * (outlines[k].halfWidth() + outlines[j].halfWidth());
            // Two maxima are twins when they lie closer than the smaller of a fixed distance and a
            // fraction of the pair's mean half-width.
            const double limit = std::min(kTwinDistance_K, kTwinHalfWidthFraction * width);
            if (std::fabs(outlines[k].Tm - outlines[j].Tm) >= limit)
                continue;
            // The smaller maximum is flagged, the earlier peak on a tie; a peak twinned with
            // several neighbours gets the flag once.
            const std::size_t lower = outlines[k].Im <= outlines[j].Im ? k : j;
            if (std::find(flags[lower].begin(), flags[lower].end(), PeakFlag::TwinOfNeighbour) ==
                flags[lower].end())
                flags[lower].push_back(PeakFlag::TwinOfNeighbour);
        }
    return flags;
}

}  // namespace tsc::analysis
