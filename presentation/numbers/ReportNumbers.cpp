#include "presentation/numbers/ReportNumbers.h"

#include <charconv>
#include <cmath>

namespace tsc {

namespace {

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[400];  // a plain double with many decimals can need 330 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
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

std::string KelvinText(double T) {
    return SignificantDigits(T, 5) + " K";
}

std::string PercentText(double fraction) {
    return SignificantDigits(100 * fraction, 3) + " %";
}

std::string ElectronVoltText(double E) {
    return SignificantDigits(E, 4) + " eV";
}

}  // namespace tsc
