#include "presentation/numbers/FitNumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "presentation/numbers/NumberToText.h"

namespace tsc {

namespace {

// The plain form covers exponents -3 to 5; beyond them a common exponent.
constexpr int kSmallestPlainExponent = -3;
constexpr int kLargestPlainExponent = 5;

// A finite value rounded to `decimals` + 1 significant digits by the C library,
// which rounds the exact binary value correctly: the digits without the point,
// and the decimal exponent of the first digit.
struct Rounded {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Rounded RoundSignificant(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", decimals, value);
    Rounded rounded;
    const char* p = buffer;
    if (*p == '-') {
        rounded.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.')
            rounded.digits += *p;
    rounded.exponent = std::atoi(p + 1);
    return rounded;
}

// The integer `digits` times 10^-decimals, written out.
std::string PlaceDigits(const std::string& digits, int decimals, char separator) {
    if (decimals <= 0)
        return digits + std::string(static_cast<std::size_t>(-decimals), '0');
    const auto shift = static_cast<std::size_t>(decimals);
    if (shift >= digits.size())
        return std::string("0") + separator + std::string(shift - digits.size(), '0') + digits;
    return digits.substr(0, digits.size() - shift) + separator +
           digits.substr(digits.size() - shift);
}

std::string ExponentText(int exponent) {
    return "E" + std::to_string(exponent);
}

bool IsPlain(int exponent) {
    return exponent >= kSmallestPlainExponent && exponent <= kLargestPlainExponent;
}

}  // namespace

std::string SignificantText(double value, int digits, char separator) {
    if (!std::isfinite(value))
        return NumberToText(value, separator);
    const Rounded rounded = RoundSignificant(value, digits - 1);
    const std::string sign = rounded.negative ? "-" : "";
    if (IsPlain(rounded.exponent))
        return sign + PlaceDigits(rounded.digits, digits - 1 - rounded.exponent, separator);
    return sign + PlaceDigits(rounded.digits, digits - 1, separator) +
           ExponentText(rounded.exponent);
}

std::string FixedText(double value, int decimals, char separator) {
    if (!std::isfinite(value))
        return NumberToText(value, separator);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (const auto point = text.find('.'); point != std::string::npos)
        text[point] = separator;
    return text;
}

}  // namespace tsc
