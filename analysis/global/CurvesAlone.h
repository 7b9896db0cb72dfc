#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "analysis/fitting/FitSearch.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

// The first step of a fit over several curves: each curve fitted alone, as a
// single fit would, so that the shared fit has somewhere to start and the
// heating-rate method has maxima that share nothing.
namespace tsc::analysis {

struct CurvesAlone {
    FitSettings common;             // as asked, with the first curve's background for all
    std::vector<FitResult> fits;    // one per curve, at its own rate
    std::vector<int> chosenCounts;  // with the count unset: each curve's own choice
    int peakCount = 0;              // as asked, or the count most curves agree on
    std::size_t reference = 0;      // the first curve whose fit has the most peaks up to the count
};

// Throws GlobalFitError (CurveNotFittable) naming the curve a single fit
// refused, NoPeakFound when no curve's own fit found a peak, and FitCancelled.
CurvesAlone FitEachCurveAlone(const std::vector<MeasuredCurve>& curves,
                              const std::vector<double>& rates_K_per_min,
                              const FitSettings& settings, const std::atomic<bool>* cancel,
                              const ProgressReport& progress);

// `settings` at one curve's heating rate.
FitSettings AtRate(FitSettings settings, double heatingRate_K_per_min);

}  // namespace tsc::analysis
