#pragma once

#include <string>

// How the fit's figures are written for the user. Every digit shown is the
// correctly rounded decimal of the double (no digit is made up or dropped
// silently), with the given decimal separator; exponents are written as in the
// listing ("E13", "E-3").
namespace tsc {

// A fitted value with its standard error: the error rounded to two significant
// digits, the value rounded at the error's last digit. Magnitudes from 1e-3 to
// below 1e6 are written plainly, others with one exponent for both:
//   (0.80123, 0.00234)  -> "0.8012 ± 0.0023"
//   (12346, 230)        -> "12350 ± 230"   (12345, 230) -> "12340 ± 230" (tie to even)
//   (1e13, 2e11)        -> "(1.000 ± 0.020)E13"
//   (9.996, 0.004)      -> "9.9960 ± 0.0040"
//   (0.004, 3)          -> "0.0 ± 3.0"
// An error of 0 (a parameter held fixed) gives the value alone in the listing's
// number form; an error that is not finite gives "<value> ± NAN" or "± INF".
std::string ValueWithUncertainty(double value, double sigma, char separator);

// `value` rounded to `digits` significant digits (1–17), plainly or, outside
// 1e-3 to below 1e6, with an exponent:
//   (1.23456e-11, 4) -> "1.235E-11"   (331.237, 4) -> "331.2"   (0.99987, 3) -> "1.00"
// Not finite: "INF", "-INF", "NAN".
std::string SignificantText(double value, int digits, char separator);

// `value` with exactly `decimals` (0–20) digits after the separator:
//   (331.237, 2) -> "331.24"   (-0.004, 2) -> "-0.00"   (1e20, 0) -> "100000000000000000000"
std::string FixedText(double value, int decimals, char separator);

}  // namespace tsc
