#pragma once

#include <string>

#include "analysis/fitting/FitTypes.h"

// The fit's results as text, the same for `tscsim-cli fit --format` and the
// window's save button. Every report carries the fit's warnings and each
// peak's flags, in English (FitMessages.h).
//
// The JSON and the CSV also say what they are the fit of: the result's source
// file, the settings as the user asked for them (`asked`: a peak count or
// background left to the fit is "auto"; the result's own settings have the
// chosen ones filled in), and the program that wrote them.
namespace tsc {

// Readable, with ± errors; flags in a column "Notes", warnings under the peaks.
std::string FitReportTable(const analysis::FitResult& result);
// One object, keys fixed; "source" describes the fit, "warnings" and each
// peak's "flags" are English sentences and words.
std::string FitReportJson(const analysis::FitResult& result, const analysis::FitSettings& asked);
// "# " lines with the source, the flags and the warnings, then the columns T,
// measured, fitted, one per component, residual.
std::string FitReportCsv(const analysis::FitResult& result, const analysis::FitSettings& asked);

}  // namespace tsc
