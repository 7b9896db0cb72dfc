#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/fitting/FitTypes.h"

// Pieces every English report of a fit writes alike: the single fit's and the
// global fit's table, JSON and CSV.
namespace tsc {

// A value with its error in the command line's style: "1.0001 ± 0.0012".
std::string ReportValue(double value, double error);

// A fit's figure (FOM, R², χ²) to `significant` digits with its unit, or
// "undefined" where it cannot be worked out (a FOM of currents that sum to
// zero or less, an R² of a curve without spread):
//   (4.4321, 3, " %") -> "4.43 %"   (NaN, 3, " %") -> "undefined"
std::string FigureText(double value, int significant, std::string_view unit = "");

// A JSON string: quotes and backslashes escaped, control characters as \u00XX.
//   R"(a"b)" -> R"("a\"b")"
std::string JsonString(std::string_view text);
// [1, 2.5, null]: each number as JsonNumber writes it.
std::string JsonArray(const std::vector<double>& values);
// ["a", "b"]
std::string JsonStrings(const std::vector<std::string>& texts);

// One CSV field: as it is, or quoted (quotes doubled) when it holds a comma, a
// quote or a line break, so that a file name "a,b.csv" stays one field.
//   "a.csv" -> "a.csv"   R"(a,"b".csv)" -> R"("a,""b"".csv")"
std::string CsvField(const std::string& text);

// "none", or "constant, A: A = 5.1e-13 ± 1.2e-14" (each value with its error).
std::string BackgroundText(const analysis::BackgroundResult& background);

// The flags of a peak as the JSON's "flags" lists them.
std::vector<std::string> FlagWords(const analysis::PeakResult& peak);

}  // namespace tsc
