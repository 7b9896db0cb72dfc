#pragma once

#include <string>
#include <vector>

#include "analysis/fitting/FitSearch.h"
#include "analysis/fitting/FitTypes.h"

// The fit's errors, warnings and peak flags as sentences: English for
// tscsim-cli, Japanese for the window. The facts come from the analysis; the
// words are written here only.
namespace tsc {

// "The curve has 4 points; a fit needs at least 5."
std::string FitErrorEnglish(const analysis::FitError& error);
// "曲線の点が 4 個しかありません。フィットには 5 点以上が必要です"
std::string FitErrorJapanese(const analysis::FitError& error, char separator = '.');

// Where a running fit is, for a progress line:
//   "fitting 2 peaks: start 3 of 8 (Ctrl+C stops)", "estimating the errors of 1 peak"
std::string FitProgressEnglish(const analysis::FitProgress& progress);

std::string FitCancelledEnglish();   // "The fit was stopped."
std::string FitCancelledJapanese();  // "フィットを中止しました"

// "V at lower bound", as the JSON's "flags" lists it.
std::string PeakFlagEnglish(analysis::PeakFlag flag);
std::string PeakFlagJapanese(analysis::PeakFlag flag);

// One sentence per warning: "A peak at 5524 K was left out: maximum outside the data."
// In a fit over several curves, `curveNames` (the files, by curve) name the
// curves a warning concerns: "Peak 1 (473.465 K) is doubtful: negligible
// height (on noise.csv)."
std::string FitWarningEnglish(const analysis::FitWarning& warning,
                              const std::vector<std::string>& curveNames = {});
std::string FitWarningJapanese(const analysis::FitWarning& warning,
                               const std::vector<std::string>& curveNames = {},
                               char separator = '.');

}  // namespace tsc
