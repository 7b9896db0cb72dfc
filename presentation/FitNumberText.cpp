#include "FitNumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "NumberToText.h"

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

std::string ValueWithUncertainty(double value, double sigma, char separator) {
    if (!std::isfinite(value))
        return NumberToText(value, separator);
    if (sigma == 0)
        return NumberToText(value, separator);
    if (!std::isfinite(sigma))
        return NumberToText(value, separator) + " ± " + NumberToText(std::fabs(sigma), separator);

    // 1. The error to two significant digits; its last digit stands at 10^last.
    const Rounded error = RoundSignificant(std::fabs(sigma), 1);
    const int last = error.exponent - 1;

    // 2. The value rounded at 10^last. Rounding may carry into a new leading
    //    digit (9.99996 -> 1.0000E1); the value is then exactly a power of ten,
    //    and one more zero brings the last digit back to 10^last.
    Rounded rounded;
    const int leading = RoundSignificant(value, 17).exponent;
    if (leading >= last) {
        rounded = RoundSignificant(value, leading - last);
        if (rounded.exponent != leading)
            rounded.digits += '0';
    } else {
        // Below the error's last digit the value rounds to 0 or to one unit there.
        const double half = std::strtod(("5e" + std::to_string(last - 1)).c_str(), nullptr);
        rounded.negative = value < 0;
        rounded.digits = std::fabs(value) < half ? "0" : "1";
        rounded.exponent = last;
    }
    if (rounded.digits.find_first_not_of('0') == std::string::npos) {
        rounded.negative = false;
        rounded.digits = "0";
    }

    // 3. Both as integers times 10^last, written with one exponent.
    const int magnitude = std::max(rounded.exponent, error.exponent);
    const int common = IsPlain(magnitude) ? 0 : magnitude;
    const std::string valueText =
        (rounded.negative ? "-" : "") + PlaceDigits(rounded.digits, common - last, separator);
    const std::string errorText = PlaceDigits(error.digits, common - last, separator);
    if (common == 0)
        return valueText + " ± " + errorText;
    return "(" + valueText + " ± " + errorText + ")" + ExponentText(common);
}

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
