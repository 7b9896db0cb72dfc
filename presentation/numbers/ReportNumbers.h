#pragma once

#include <string>

// Numbers as the fit's reports print them (a value with its error:
// ValueWithError.h). Every form is the exact decimal rounding of the double
// (std::to_chars), never scaled first, whatever the process's locale: "." always.
namespace tsc {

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

// The numbers of the methods' sentences, with their units:
//   KelvinText(347.254) -> "347.25 K"   PercentText(0.15) -> "15 %"
//   ElectronVoltText(0.80123) -> "0.8012 eV"
std::string KelvinText(double T);
std::string PercentText(double fraction);
std::string ElectronVoltText(double E);

// The same with the window's decimal separator, for sentences shown beside
// figures written in the locale's form: (0.80123, ',') -> "0,8012 eV".
std::string SignificantDigits(double value, int significant, char separator);
std::string KelvinText(double T, char separator);
std::string PercentText(double fraction, char separator);
std::string ElectronVoltText(double E, char separator);
// The shortest text that reads back as `value`, with `separator`.
std::string ShortestText(double value, char separator);

}  // namespace tsc
