#pragma once

#include <string>

#include "analysis/fitting/FitTypes.h"

// The fit's errors, warnings and peak flags as sentences: English for
// tscsim-cli, Japanese for the window. The facts come from the analysis; the
// words are written here only.
namespace tsc {

// "The curve has 4 points; a fit needs at least 5."
std::string FitErrorEnglish(const analysis::FitError& error);
// "曲線の点が 4 個しかありません。フィットには 5 点以上が必要です"
std::string FitErrorJapanese(const analysis::FitError& error);

std::string FitCancelledEnglish();   // "The fit was stopped."
std::string FitCancelledJapanese();  // "フィットを中止しました"

// "V at lower bound", as the JSON's "flags" lists it.
std::string PeakFlagEnglish(analysis::PeakFlag flag);
std::string PeakFlagJapanese(analysis::PeakFlag flag);

// One sentence per warning: "Peak at 5524 K dropped: its maximum lies outside the data."
std::string FitWarningEnglish(const analysis::FitWarning& warning);
std::string FitWarningJapanese(const analysis::FitWarning& warning);

}  // namespace tsc
