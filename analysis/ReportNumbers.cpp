#include "ReportNumbers.h"

#include <charconv>
#include <cmath>

namespace tsc::analysis {

namespace {

constexpr int kDigitsWithoutError = 6;

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[400];  // a plain double with many decimals can need 330 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

bool IsPlainRange(double magnitude) {
    return magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e6);
}

int ExponentOf(const std::string& scientific) {
    return std::stoi(scientific.substr(scientific.find('e') + 1));
}

// The decimal exponent of the leading digit of `value` as printed with two
// significant digits: 0.0995 prints as "0.10", so its exponent is -1, not -2.
int LeadingExponent(double value) {
    return ExponentOf(ToChars(value, std::chars_format::scientific, 1));
}

// `value` in scientific form down to the decimal place 10^lastDigit; at least one digit.
std::string ScientificDownTo(double value, int lastDigit) {
    const int exponent =
        value == 0 ? lastDigit : ExponentOf(ToChars(value, std::chars_format::scientific, 16));
    const int decimals = exponent > lastDigit ? exponent - lastDigit : 0;
    std::string text = ToChars(value, std::chars_format::scientific, decimals);
    // Rounding up to the next power of ten (9.9996e12 -> 1.0000e13) adds a digit.
    if (decimals > 0 && ExponentOf(text) > exponent)
        text = ToChars(value, std::chars_format::scientific, decimals - 1);
    return text;
}

}  // namespace

std::string JsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    return ToChars(value, std::chars_format::general, 17);
}

std::string CsvNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string SignificantDigits(double value, int significant) {
    return ToChars(value, std::chars_format::general, significant);
}

std::string ValueWithError(double value, double error) {
    if (!std::isfinite(value))
        return CsvNumber(value);
    if (error == 0)
        return SignificantDigits(value, kDigitsWithoutError) + " (fixed)";
    if (!std::isfinite(error))
        return SignificantDigits(value, kDigitsWithoutError) + " ± ?";
    error = std::fabs(error);
    // The last digit shown is the error's second significant one.
    const int lastDigit = LeadingExponent(error) - 1;
    if (IsPlainRange(std::fabs(value))) {
        const int decimals = lastDigit < 0 ? -lastDigit : 0;
        return ToChars(value, std::chars_format::fixed, decimals) + " ± " +
               ToChars(error, std::chars_format::fixed, decimals);
    }
    return ScientificDownTo(value, lastDigit) + " ± " +
           ToChars(error, std::chars_format::scientific, 1);
}

}  // namespace tsc::analysis
