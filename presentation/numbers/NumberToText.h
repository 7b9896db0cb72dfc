#pragma once

#include <string>

// The listing's number form: at most 15 significant digits, halves rounded away
// from zero, with the current LocaleDecimalSeparator.
//
// Steps: the exact value of the double is rounded to 18 significant digits (ties
// to even), that to 15 (a 16th digit of 5 or more rounds up), trailing zeros go.
// With the rounded magnitude 0.d1…dk × 10^E:
//   E > 15 or E < −3  -> d1[.d2…dk]E[-]|E−1|     1e15 -> "1E15", 1.2e-20 -> "1.2E-20"
//   1 <= E <= 15      -> integer digits [.rest]   200.5 -> "200.5", 999999999999999.5 -> "1E15"
//   −3 <= E <= 0      -> 0.{−E zeros}digits       0.00012345 -> "0.00012345"
// ±0 -> "0", +inf -> "INF", −inf -> "-INF", NaN -> "NAN". Never fails.
namespace tsc {

std::string NumberToText(double value);

// The same with an explicit separator.
std::string NumberToText(double value, char separator);

// The text of value × 10^decimalShift: the 15 digits of `value` with their
// decimal point moved, so the shift adds no rounding of its own.
//   (2.5, '.', 300) -> "2.5E300"   (0.1 + 0.2, '.', -320) -> "3E-321"   (0, '.', 9) -> "0"
std::string NumberToText(double value, char separator, int decimalShift);

}  // namespace tsc
