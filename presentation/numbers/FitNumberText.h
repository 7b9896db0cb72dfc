#pragma once

#include <string>

// How the fit's figures are written for the user (a value with its error:
// ValueWithError.h). Every digit shown is the correctly rounded decimal of the
// double (no digit is made up or dropped silently), with the given decimal
// separator; exponents are written as in the listing ("E13", "E-3").
namespace tsc {

// `value` rounded to `digits` significant digits (1–17), plainly or, outside
// 1e-3 to below 1e6, with an exponent:
//   (1.23456e-11, 4) -> "1.235E-11"   (331.237, 4) -> "331.2"   (0.99987, 3) -> "1.00"
// Not finite: "INF", "-INF", "NAN".
std::string SignificantText(double value, int digits, char separator);

// `value` with exactly `decimals` (0–20) digits after the separator:
//   (331.237, 2) -> "331.24"   (-0.004, 2) -> "-0.00"   (1e20, 0) -> "100000000000000000000"
std::string FixedText(double value, int decimals, char separator);

// A peak's maximum temperature as the window's peak table and its warnings
// show it: to 6 significant digits exactly as tscsim-cli's table prints it,
// with an exponent for a file of absurd temperatures, never tens of digits:
//   (330.126, '.') -> "330.126"   (512.2, ',') -> "512,2"   (1e47, ',') -> "1e+47"
std::string PeakTemperatureText(double T_K, char separator);

}  // namespace tsc
