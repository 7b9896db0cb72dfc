#pragma once

#include <charconv>
#include <string>

// The one digit engine under every number form of tscsim (the listing, the
// fit's figures, values with errors, tick labels, reports, sentences). Digits
// come from std::to_chars, which rounds the exact binary value correctly and
// never looks at the process's locale (Qt sets the C library's locale from
// LANG, so printf-style formatting would write "," under de_DE). Separators
// are placed by PlaceDigits and the forms built on it, never by the C library.
//
// A double's exact decimal value has at most 767 significant digits; every
// routine here sizes its text from the precision asked for, so no fixed
// buffer can be too short.
namespace tsc {

// sign · digits · 10^last, for a finite value. `digits` holds no leading
// zeros except for zero itself, which is all zeros ("0", or "000" when it was
// rounded to three significant digits).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int last = 0;

    bool IsZero() const;
    // The exponent of the first digit: 3 for 1234, -2 for 0.0123.
    int Leading() const;
};

// How a digit string is rounded further.
enum class Tie {
    // The exact value's rounding: a dropped 5 followed by nothing rounds to even.
    ToEven,
    // A first dropped digit of 5 or more rounds up, whatever follows: the
    // second step of the listing's two-step rounding (18 digits, then 15).
    AwayFromZero,
};

// std::to_chars's own text of `value`: shortest round trip without a
// precision, else the given format and precision ("inf", "nan" as to_chars).
//   (0.1) -> "0.1"   (0.1, general, 17) -> "0.10000000000000001"
std::string ToCharsText(double value);
std::string ToCharsText(double value, std::chars_format format, int precision);

// A finite value correctly rounded to `digits` significant digits (ties to
// even), trailing zeros kept: exactly `digits` digits. Zero is `digits` zeros
// at place 1 - digits; its sign is the sign bit's.
//   (331.237, 4) -> {3312, last -1}   (0.99987, 3) -> {100, last -2}
Decimal SignificantDecimal(double value, int digits);

// Every digit of a finite value, without trailing zeros: 0.1 -> 55 digits.
Decimal ExactDecimal(double value);

// `d` rounded at the place 10^last: digits down to that place, with one more
// leading digit after a carry (9.96 at 10^-1 -> 100 · 10^-1). A value that
// rounds to zero is "0" at that place, never negative.
Decimal RoundAt(const Decimal& d, int last, Tie tie);

// `d` rounded to `digits` significant digits; a carry into a new leading
// digit keeps the count (9.96 to 2 -> 10 · 10^0).
Decimal RoundSignificant(const Decimal& d, int digits, Tie tie);

Decimal WithoutTrailingZeros(Decimal d);

// The integer `digits` times 10^-decimals, written out with `separator`:
//   ("12345", 2) -> "123.45"   ("5", 3) -> "0.005"   ("12", -2) -> "1200"   ("7", 0) -> "7"
std::string PlaceDigits(const std::string& digits, int decimals, char separator);

// `d` down to its last digit, without exponent: {-125, last -1} -> "-12.5".
std::string PlainText(const Decimal& d, char separator);

// "d.ddd" of `d` read as d.ddd × 10^Leading (no exponent): {125, last 5} -> "1.25".
std::string MantissaText(const Decimal& d, char separator);

}  // namespace tsc
