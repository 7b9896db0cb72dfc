#pragma once

#include <string>
#include <string_view>

#include "analysis/fitting/FitTypes.h"

// What a saved fit says about where it came from, the same for a single fit
// and a fit over several curves: the settings as the user asked for them (a
// peak count or background left to the fit is "auto"; the result's own
// settings have the chosen ones filled in) and the program that wrote it.
// The heating rate and the files are each report's own: one, or one per curve.
namespace tsc {

// "tscsim 1.0"
std::string_view ReportProgram();

// The JSON members from the area to the fixed parameters, without braces:
//   "\"area_mm2\": 1, \"order\": \"first\", \"peaks\": \"auto\", ..., \"fixed\": []"
std::string JsonAskedSettings(const analysis::FitSettings& asked);

// "# key: value\n", the value on one line: a line break in a file name would
// end the comment and turn the rest into data.
std::string CsvCommentLine(std::string_view key, const std::string& value);

// The "# " lines from the area to the fixed parameters:
//   "# area: 1 mm²\n# order: first\n# peaks: auto\n ... # fixed: none\n"
std::string CsvAskedSettings(const analysis::FitSettings& asked);

}  // namespace tsc
