#pragma once

#include <optional>
#include <string_view>

// A number as measured-curve files write it, read the same whatever the
// process's locale: an optional sign, digits with at most one decimal point (or
// comma, where the file's form allows one), an optional exponent; "INF", "-INF",
// "NAN" in any case, as the program's own listing and CSV write them. The whole
// text must be the number; blanks around it are the caller's to trim.
//   "200"      -> 200         "-1.5E-20" -> -1.5e-20     "+3" -> 3
//   "1,5" with decimalComma   -> 1.5       without -> nullopt;  "200," ",5" -> nullopt
//   "INF"      -> +inf        "1e"  -> nullopt            "0x10" -> nullopt
//   "1e-400", "1e400" (beyond a double) -> nullopt
namespace tsc::analysis {

std::optional<double> ParseCurveNumber(std::string_view text, bool decimalComma);

// Whether ParseCurveNumber refuses the text only because the number lies beyond
// what a double holds, too large or too close to zero; such a field is meant as
// a number, and its message says so.
//   "1e-400" -> true     "-1e309" -> true     "1,5e-400" with decimalComma -> true
//   "1e-300" -> false (it reads)              "0x10" -> false     "1e" -> false
bool IsCurveNumberOutOfRange(std::string_view text, bool decimalComma);

}  // namespace tsc::analysis
