/*
 * Prepares each curve for the heating-rate method. RatesCurveMaxima takes one curve's maxima from
 * a fit or from the measured curve. CheckNotGivenTwice rejects a curve that repeats an earlier
 * one. RatesNotConvergedEnglish gives the sentence for a fit that did not converge.
 */
#include "cli/methods/RatesMaxima.h"

#include <algorithm>

#include "analysis/fitting/Fit.h"
#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/MethodError.h"

namespace tsc::cli {

analysis::HeatingRateCurve RatesCurveMaxima(const analysis::MeasuredCurve& curve,
                                            double heatingRate_K_per_min,
                                            const RatesCommandOptions& options,
                                            const std::atomic<bool>* cancel,
                                            const analysis::ProgressReport& progress,
                                            bool& converged) {
    // Set first so that the measured path reports a converged result.
    converged = true;
    if (options.maxima == MaximaSource::Measured)
        return {heatingRate_K_per_min, analysis::HighestMaximaTm(curve, options.peaks)};
    analysis::FitSettings settings;
    settings.heatingRate_K_per_min = heatingRate_K_per_min;
    // A peaks value of nullopt leaves the count to the fit.
    settings.peakCount = options.peaks;
    const analysis::FitResult fit = analysis::FitCurve(curve, settings, cancel, progress);
    // A fit stopped by the flag may return normally; throwing here keeps its partial maxima out of
    // the analysis.
    if (cancel != nullptr && *cancel)
        throw analysis::FitCancelled();
    converged = fit.converged;
    std::vector<double> Tm;
    for (const analysis::PeakResult& peak : fit.peaks)
        Tm.push_back(peak.Tm_K);
    // Sorted so that peaks of different curves pair up by their order of Tm.
    std::sort(Tm.begin(), Tm.end());
    return {heatingRate_K_per_min, Tm};
}

void CheckNotGivenTwice(const std::vector<analysis::MeasuredCurve>& curves, std::size_t index) {
    for (std::size_t e = 0; e < index; ++e)
        if (curves[e].T == curves[index].T && curves[e].I == curves[index].I)
            throw analysis::MethodError(analysis::MethodErrorKind::SameCurveTwice, e, 0, index);
}

std::string RatesNotConvergedEnglish(const std::string& file) {
    return file + ": the fit did not converge; the maxima used are those after its last iteration.";
}

}  // namespace tsc::cli
