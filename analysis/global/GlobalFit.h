#pragma once

#include <atomic>
#include <vector>

#include "analysis/fitting/FitSearch.h"
#include "analysis/global/GlobalFitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

namespace tsc::analysis {

// Fits the curves of one sample, each heated at its own rate, together: each
// trap's E, V (and b, general order) are shared, each curve has its own N per
// trap and its own background, and every curve is fitted in its own scale
// (currents divided by its maximum).
//
// 1. Each curve is fitted alone with `settings` at its own rate (the
//    background chosen on the first curve is used for all; with peaks unset,
//    the count most of the curves' own fits agree on, the larger on a tie).
// 2. The shared fit starts from each curve's own fit that resolved all the
//    peaks, and from the traps of the first such curve found on the others
//    where the first-order condition moves their maxima, each from the match
//    whose E is best determined. The start that ends lowest wins.
// 3. One problem over all curves from each start; peaks that mean nothing on every curve are
//    dropped and the rest refitted. A peak unsound on some curve is flagged.
//
// `heatingRates_K_per_min` gives one rate per curve, or one for all.
// Throws GlobalFitError for a request that cannot be fitted and FitCancelled
// once *cancel is true. `progress`, when given, hears the curves' own fits
// (Fit.h), the longest part of the work.
GlobalFitResult FitCurvesTogether(const std::vector<MeasuredCurve>& curves,
                                  const std::vector<double>& heatingRates_K_per_min,
                                  const FitSettings& settings,
                                  const std::atomic<bool>* cancel = nullptr,
                                  const ProgressReport& progress = {});

}  // namespace tsc::analysis
