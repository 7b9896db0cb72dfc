#pragma once

#include <string_view>

// The text-to-number rule of the parameter fields.
//
// Accepted, in this order: blanks (0x20 only); an optional "+" or "-"; a mantissa
// of digits with at most one `separator` (at least one digit or the separator);
// an optional exponent "e"/"E", optional sign and digits, which stops taking digits
// as soon as the exponent reaches 500; blanks; the end. Nothing else: no tabs, no
// thousands separators, no hexadecimal, no INF/NAN, no byte outside ASCII.
//
// The exact decimal value is rounded to extended precision, then to double:
//   " 2 "   -> 2          ".5"  -> 0.5         "1e"   -> 1
//   "."     -> 0          "-."  -> -0          "1e-400" -> 0
//   "1e600" -> EOverflow (valid, but beyond the double range)
//   "1e6000", "1e4999", "", "-", "e5", "1 5", "１" -> EConvertError quoting the text
namespace tsc {

double TextToFloat(std::string_view text, char separator);

}  // namespace tsc
