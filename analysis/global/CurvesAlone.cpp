/*
 * Fits each curve of a set on its own at its heating rate, carrying the first curve's background
 * over to the others. It then brings the fits to one agreed peak count and picks the reference
 * fit. A curve whose fit fails is reported as a GlobalFitError that names that curve.
 */
#include "analysis/global/CurvesAlone.h"

#include <map>

#include "analysis/fitting/Fit.h"
#include "analysis/global/GlobalFitTypes.h"

namespace tsc::analysis {

namespace {

FitResult FitAlone(const MeasuredCurve& curve, const FitSettings& settings, std::size_t index,
                   const std::atomic<bool>* cancel, const ProgressReport& progress) {
    try {
        return FitCurve(curve, settings, cancel, progress);
    } catch (const FitError& error) {
        GlobalFitError failed(GlobalFitError::Kind::CurveNotFittable);
        failed.curve = index;
        failed.cause = error;
        throw failed;
    }
}

// The count most curves' own fits chose (curves without a peak do not vote);
// of two as common, the larger: a peak one curve resolves is there in all.
int AgreedCount(const std::vector<int>& counts) {
    std::map<int, int> votes;
    for (int count : counts)
        if (count > 0)
            ++votes[count];
    int agreed = 0, most = 0;
    // The map runs in ascending count and a tie replaces the earlier winner, so counts 2, 3, 3, 2
    // give 3. When no curve found a peak the result is 0.
    for (const auto& [count, n] : votes)
        if (n >= most) {
            agreed = count;
            most = n;
        }
    return agreed;
}

}  // namespace

FitSettings AtRate(FitSettings settings, double heatingRate_K_per_min) {
    settings.heatingRate_K_per_min = heatingRate_K_per_min;
    return settings;
}

CurvesAlone FitEachCurveAlone(const std::vector<MeasuredCurve>& curves,
                              const std::vector<double>& rates, const FitSettings& settings,
                              const std::atomic<bool>* cancel, const ProgressReport& progress) {
    const std::size_t C = curves.size();
    CurvesAlone alone;
    std::vector<FitResult>& fits = alone.fits;
    // The first curve chooses the background for all.
    fits.push_back(FitAlone(curves[0], AtRate(settings, rates[0]), 0, cancel, progress));
    alone.common = settings;
    alone.common.background = fits[0].settings.background;
    for (std::size_t c = 1; c < C; ++c)
        fits.push_back(FitAlone(curves[c], AtRate(alone.common, rates[c]), c, cancel, progress));
    // A count given in the settings is used as it stands. Otherwise only the curves whose own
    // choice differs from the agreed count are fitted again with that count fixed, and none are
    // refitted when the agreed count is 0.
    alone.peakCount = settings.peakCount.value_or(0);
    if (!settings.peakCount) {
        for (const FitResult& fit : fits)
            alone.chosenCounts.push_back(static_cast<int>(fit.peaks.size()));
        alone.peakCount = AgreedCount(alone.chosenCounts);
        FitSettings counted = alone.common;
        counted.peakCount = alone.peakCount;
        for (std::size_t c = 0; alone.peakCount > 0 && c < C; ++c)
            if (static_cast<int>(fits[c].peaks.size()) != alone.peakCount)
                fits[c] = FitAlone(curves[c], AtRate(counted, rates[c]), c, cancel, progress);
    }
    // The reference moves to a later curve with more peaks only while it has fewer than the count.
    // From the first curve, counts 1, 2, 4, 3 against 3 move it to the second curve and then the
    // third, where it stays.
    for (std::size_t c = 1; c < C; ++c)
        if (fits[c].peaks.size() > fits[alone.reference].peaks.size() &&
            static_cast<int>(fits[alone.reference].peaks.size()) < alone.peakCount)
            alone.reference = c;
    // An agreed count of 0 leaves every fit as chosen, so this throws when the reference found no
    // peak.
    if (fits[alone.reference].peaks.empty())
        throw GlobalFitError(GlobalFitError::Kind::NoPeakFound);
    return alone;
}

}  // namespace tsc::analysis
