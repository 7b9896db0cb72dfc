#pragma once

#include <string>
#include <vector>

#include "analysis/global/GlobalFitTypes.h"

// What stops a fit over several curves, as sentences: English for tscsim-cli,
// Japanese for the window.
namespace tsc {

// What stops a fit over several curves, as one sentence:
//   RatesDoNotMatchCurves, 2 for 3 -> "2 heating rates were given for 3 files; give one per file,
//   or one for all."
// `files` name the curves by index.
std::string GlobalFitErrorEnglish(const analysis::GlobalFitError& error,
                                  const std::vector<std::string>& files);
// The same facts for the window, without a final full stop (the error box adds one):
//   CurveNotFittable, curve 1 -> "「b.csv」: " + FitErrorJapanese(cause)
std::string GlobalFitErrorJapanese(const analysis::GlobalFitError& error,
                                   const std::vector<std::string>& files, char separator = '.');

// Curves whose maxima do not follow their heating rates, naming both files:
//   MaximumDoesNotMove, a.csv at 1 and b.csv at 2, both 400 K -> "a.csv (1 K/min) and b.csv
//   (2 K/min) have their maxima at 400 K and 400 K: ..."
std::string RateInconsistencyEnglish(const analysis::RateInconsistency& inconsistency,
                                     const analysis::GlobalFitResult& result);
std::string RateInconsistencyJapanese(const analysis::RateInconsistency& inconsistency,
                                      const analysis::GlobalFitResult& result,
                                      char separator = '.');

// Why the heating-rate cross-check is not shown.
std::string CrossCheckMissingEnglish(analysis::GlobalFitResult::CrossCheckMissing reason);
std::string CrossCheckMissingJapanese(analysis::GlobalFitResult::CrossCheckMissing reason);

}  // namespace tsc
