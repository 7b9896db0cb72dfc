#pragma once

#include <string>

// A fitted value with its standard error, written once for the command line's
// reports and the window's table, so that both show the same digits of a fit.
//
// The rounding: the error to two significant digits, the value at the error's
// last digit (at most 17 significant digits, what a double holds). Both are the
// exact decimal rounding of the double, ties to even; nothing is scaled first.
//
// A value whose first digit lies below the error's last digit would lose every
// digit of its own there and read as zeros. It keeps its first significant
// digit instead, in both forms; a zero value is "0", with zeros only down to an
// error's last digit below 1:
//   (3, 26000)       -> "3 ± 26000"        (not "0000 ± 26000")
//   (2.636, 240)     -> "3 ± 240"          (not "00 ± 240")
//   (0, 450)         -> "0 ± 450"          (0, 0.0026) -> "0.0000 ± 0.0026"
//   (600, 26000)     -> "600 ± 26000"      (1234, 26000) -> "1000 ± 26000"
//   (-0.004, 3)      -> "-0.004 ± 3.0"     (9.7, 240) -> "10 ± 240"
//
// The form: plain while both rounded magnitudes lie from 1e-3 to below 1e6 and
// neither text needs more than 12 characters; otherwise with exponents, so that
// an error many decades above its value never becomes tens of digits.
namespace tsc {

enum class ErrorTextStyle {
    // tscsim-cli's table, always with ".", each number with its own exponent:
    //   (1.00012345, 0.00123) -> "1.0001 ± 0.0012"     (417.5, 12) -> "418 ± 12"
    //   (1.2345e12, 5.6789e9) -> "1.2345e+12 ± 5.7e+09"
    //   (1, 7.0358e61)        -> "1 ± 7.0e+61"
    //   (0.5, 0) -> "0.5 (fixed)"   (1.23456789e12, nan) -> "1.23457e+12 ± ?"
    Report,
    // The window, with the given separator and the listing's exponents, one
    // exponent for both where the value runs to the error's last digit:
    //   (0.80123, 0.00234) -> "0.8012 ± 0.0023"   (1e13, 2e11) -> "(1.000 ± 0.020)E13"
    //   (1, 7.0358e61)     -> "1 ± 7.0E61"
    //   (0.8, 0) -> "0.8" (a held value alone, as the listing writes it)   (0.8, nan) -> "0.8 ± ?"
    Window,
};

// An error of 0 marks a held value; a non-finite one an error the data do not
// determine: the value to 6 significant digits and "± ?". The error's sign is
// ignored. A value that is not finite is written alone ("inf"; "INF").
std::string ValueWithError(double value, double error, ErrorTextStyle style, char separator = '.');

}  // namespace tsc
