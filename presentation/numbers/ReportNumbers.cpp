/*
 * Formats doubles for the command line's reports with ToCharsText, so the C library's locale never
 * enters. JSON gets 17 significant digits, and null for values that are not finite. CSV gets the
 * shortest text that reads back as the same double. The sentence forms add units. The overloads
 * taking a separator build the '.' text first and swap the mark afterwards.
 */
#include "presentation/numbers/ReportNumbers.h"

#include <cmath>

#include "presentation/numbers/DecimalDigits.h"

namespace tsc {

std::string JsonNumber(double value) {
    // JSON has no number for inf or nan, so these become null before to_chars is asked for digits.
    if (!std::isfinite(value))
        return "null";
    return ToCharsText(value, std::chars_format::general, 17);
}

std::string CsvNumber(double value) {
    return ToCharsText(value);
}

std::string SignificantDigits(double value, int significant) {
    return ToCharsText(value, std::chars_format::general, significant);
}

std::string KelvinText(double T) {
    return SignificantDigits(T, 5) + " K";
}

// The fraction is scaled before rounding, so 0.15 becomes 15 and then "15 %".
std::string PercentText(double fraction) {
    return SignificantDigits(100 * fraction, 3) + " %";
}

std::string ElectronVoltText(double E) {
    return SignificantDigits(E, 4) + " eV";
}

namespace {

// std::to_chars writes "." as its only decimal mark and nowhere else.
std::string WithSeparator(std::string text, char separator) {
    // Every '.' can be replaced because to_chars writes it only as the decimal mark. Exponents
    // such as "e-22" are left untouched.
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

}  // namespace

std::string SignificantDigits(double value, int significant, char separator) {
    return WithSeparator(SignificantDigits(value, significant), separator);
}

std::string KelvinText(double T, char separator) {
    return SignificantDigits(T, 5, separator) + " K";
}

std::string PercentText(double fraction, char separator) {
    return SignificantDigits(100 * fraction, 3, separator) + " %";
}

std::string ElectronVoltText(double E, char separator) {
    return SignificantDigits(E, 4, separator) + " eV";
}

std::string ShortestText(double value, char separator) {
    return WithSeparator(ToCharsText(value), separator);
}

}  // namespace tsc
