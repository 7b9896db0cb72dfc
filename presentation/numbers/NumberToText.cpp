#include "presentation/numbers/NumberToText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/LocaleDecimalSeparator.h"

namespace tsc {

namespace {

constexpr int kExactDigits = 18;
constexpr int kShownDigits = 15;

}  // namespace

std::string NumberToText(double value) {
    return NumberToText(value, LocaleDecimalSeparator());
}

std::string NumberToText(double value, char separator) {
    return NumberToText(value, separator, 0);
}

std::string NumberToText(double value, char separator, int decimalShift) {
    // 1. Special values.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";

    // 2. The exact value rounded to 18 significant digits, ties to even.
    // to_chars is exact and does not look at the process locale.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kExactDigits - 1);
    const std::string scientific(buffer, result.ptr);  // "d.ddddddddddddddddde±XX"
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, kExactDigits - 1);
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1) + 1;

    // 3. Down to 15 digits, a 16th digit of 5 or more rounding up.
    const bool roundUp = digits[kShownDigits] >= '5';
    digits.resize(kShownDigits);
    if (roundUp) {
        int pos = kShownDigits - 1;
        while (pos >= 0 && digits[pos] == '9')
            digits[pos--] = '0';
        if (pos >= 0) {
            ++digits[pos];
        } else {
            digits = "1";
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    const int k = static_cast<int>(digits.size());
    exponent += decimalShift;

    // 4. Layout.
    std::string text = value < 0 ? "-" : "";
    if (exponent > 15 || exponent < -3) {
        text += digits[0];
        if (k > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    } else if (exponent >= 1) {
        if (k <= exponent) {
            text += digits;
            text.append(exponent - k, '0');
        } else {
            text.append(digits, 0, exponent);
            text += separator;
            text.append(digits, exponent);
        }
    } else {
        text += '0';
        text += separator;
        text.append(-exponent, '0');
        text += digits;
    }
    return text;
}

}  // namespace tsc
