#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/fitting/FitSearch.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/methods/RatesOptions.h"

// What `tscsim-cli rates` and the Python module's heating_rates take from each
// curve before the heating-rate analysis.
namespace tsc::cli {

// The maxima of `curve` at `heatingRate_K_per_min` that the method compares:
// the fitted peaks' Tm in rising order (`converged` says whether that fit
// converged), or the measured curve's highest maxima, as `options` ask.
// Throws analysis::FitError, or analysis::FitCancelled once *cancel is set.
analysis::HeatingRateCurve RatesCurveMaxima(const analysis::MeasuredCurve& curve,
                                            double heatingRate_K_per_min,
                                            const RatesCommandOptions& options,
                                            const std::atomic<bool>* cancel,
                                            const analysis::ProgressReport& progress,
                                            bool& converged);

// Throws analysis::MethodError (SameCurveTwice) when curves[index] has the
// temperatures and currents of a curve before it.
void CheckNotGivenTwice(const std::vector<analysis::MeasuredCurve>& curves, std::size_t index);

// The sentence that follows the report for a curve whose fit did not converge.
std::string RatesNotConvergedEnglish(const std::string& file);

}  // namespace tsc::cli
