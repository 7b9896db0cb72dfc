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
                                   const std::vector<std::string>& files);

}  // namespace tsc
