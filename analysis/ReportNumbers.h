#pragma once

#include <string>

// Numbers as the fit's reports print them. Every form is the exact decimal
// rounding of the double (std::to_chars), never scaled first, whatever the
// process's locale: "." always.
namespace tsc::analysis {

// For JSON: 17 significant digits, which read back to the same double; non-finite
// values have no JSON number and become null.
//   0.1 -> "0.10000000000000001"   300 -> "300"   1e12 -> "1000000000000"   inf -> "null"
std::string JsonNumber(double value);

// For CSV: the shortest text that reads back to the same double.
//   0.1 -> "0.1"   1.5e-20 -> "1.5e-20"   inf -> "inf"
std::string CsvNumber(double value);

// `significant` digits, plain or scientific as is shorter (%g's choice).
//   (0.0123456, 3) -> "0.0123"   (1.23456e-30, 3) -> "1.23e-30"
std::string SignificantDigits(double value, int significant);

// A value with its standard error, the value rounded to the error's second
// significant digit and the error to two digits; plain for values from 0.001 to
// 10^6, otherwise both scientific:
//   (1.00012345, 0.00123)  -> "1.0001 ± 0.0012"
//   (1.2345e12, 5.6789e9)  -> "1.2345e+12 ± 5.7e+09"
//   (417.5, 12)            -> "418 ± 12"
// An error of zero marks a held value, a non-finite one an unknown error:
//   (0.5, 0)   -> "0.5 (fixed)"      (0.5, nan) -> "0.5 ± ?"  (value to 6 digits)
std::string ValueWithError(double value, double error);

}  // namespace tsc::analysis
