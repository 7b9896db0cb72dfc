/*
 * Builds the shared fit's candidate starting shapes from each curve's own fit, and then each
 * curve's heights and background for a chosen shape. Every curve that resolved as many peaks as
 * the reference contributes its own E, log10 V and b as one start. A combined start takes, for
 * each reference peak, the matched peak whose E is best determined over those curves. CurveStarts
 * then derives the per-curve values by a linear solve.
 */
#include "analysis/global/SharedStarts.h"

#include <algorithm>
#include <cmath>

#include "analysis/fitting/StartingValues.h"
#include "analysis/global/PeakMatching.h"

namespace tsc::analysis {

namespace {

// A held E (error 0) or an undetermined one (NaN or infinite) does not count as determined.
bool Determined(const PeakResult& p) {
    return std::isfinite(p.E_eV_stderr) && p.E_eV_stderr > 0;
}

std::vector<PeakParameters> SharedValuesOf(const std::vector<const PeakResult*>& peaks) {
    std::vector<PeakParameters> shared;
    for (const PeakResult* p : peaks)
        shared.push_back({p->E_eV, std::log10(p->V_per_s), 0, p->b});
    return shared;
}

}  // namespace

std::vector<std::vector<PeakParameters>> SharedStarts(const std::vector<FitResult>& alone,
                                                      std::size_t reference,
                                                      const std::vector<double>& rates_K_per_min) {
    // reference must index alone, and rates_K_per_min must have one entry per curve in alone.
    const std::vector<PeakResult>& peaks = alone[reference].peaks;
    std::vector<std::vector<PeakParameters>> starts;
    std::vector<const PeakResult*> chosen;
    // Each trap starts with the reference's own peak, which is replaced only by a
    // better-determined match.
    for (const PeakResult& p : peaks)
        chosen.push_back(&p);
    for (std::size_t c = 0; c < alone.size(); ++c) {
        // A curve with a different count gives neither a start nor matches.
        if (alone[c].peaks.size() != peaks.size())
            continue;
        std::vector<const PeakResult*> own;
        for (const PeakResult& p : alone[c].peaks)
            own.push_back(&p);
        // The reference passes this check against itself, so its own start is always among the
        // starts.
        starts.push_back(SharedValuesOf(own));
        if (c == reference)
            continue;
        std::vector<double> predicted, fitted;
        for (const PeakResult& p : peaks)
            predicted.push_back(PredictedMaximum(p.E_eV, p.V_per_s, rates_K_per_min[c] / 60));
        for (const PeakResult& p : alone[c].peaks)
            fitted.push_back(p.Tm_K);
        const std::vector<int> match = MatchMaxima(predicted, fitted);
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            if (match[k] < 0)
                continue;
            const PeakResult& candidate = alone[c].peaks[match[k]];
            // Relative errors are compared: a reference E of 0.80 ± 0.04 eV (5%) gives way to a
            // match of 1.00 ± 0.03 eV (3%). Any determined match replaces an undetermined choice.
            if (Determined(candidate) &&
                (!Determined(*chosen[k]) ||
                 candidate.E_eV_stderr / candidate.E_eV < chosen[k]->E_eV_stderr / chosen[k]->E_eV))
                chosen[k] = &candidate;
        }
    }
    const std::vector<PeakParameters> matched = SharedValuesOf(chosen);
    const auto same = [&](const std::vector<PeakParameters>& start) {
        return std::equal(start.begin(), start.end(), matched.begin(), matched.end(),
                          [](const PeakParameters& a, const PeakParameters& b) {
                              return a.E_eV == b.E_eV && a.log10V == b.log10V && a.b == b.b;
                          });
    };
    // The combined start goes first unless it equals an existing start exactly, for example when
    // no match improved on the reference.
    if (std::none_of(starts.begin(), starts.end(), same))
        starts.insert(starts.begin(), matched);
    return starts;
}

void CurveStarts(const std::vector<GlobalCurveData>& curves, double startingOrder,
                 GlobalParameters& p) {
    const std::size_t K = p.peaks.size();
    // assign discards any earlier per-curve values, so the sizes match the current peaks and
    // curves.
    p.log10N.assign(curves.size(), std::vector<double>(K, 0.0));
    p.backgrounds.assign(curves.size(), {});
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const PeakContext& context = curves[c].data->context;
        std::vector<PeakGuess> guesses;
        std::vector<double> maxima;
        for (const PeakParameters& peak : p.peaks) {
            maxima.push_back(FindPeakMaximum(peak, context).Tm);
            // Each guess places a peak at its shape's maximum on this curve, with the shape's E.
            guesses.push_back({maxima.back(), peak.E_eV});
        }
        const CurveParameters linear =
            StartingParameters(*curves[c].data, *curves[c].background, guesses, startingOrder);
        for (std::size_t k = 0; k < K; ++k) {
            const double height = EvaluatePeak(linear.peaks[k], context, maxima[k]).value;
            const double unit = EvaluatePeak(p.peaks[k], context, maxima[k]).value;
            // log10 N is log10 of the height ratio at the maximum: a solve height of 500 over a
            // shape value of 2 gives log10 250 ≈ 2.40. A zero or negative height gives −∞ or NaN.
            p.log10N[c][k] = std::log10(height) - std::log10(unit);
        }
        p.backgrounds[c] = linear.background;
    }
}

}  // namespace tsc::analysis
