#include "presentation/numbers/NumberToText.h"

#include <cmath>

#include "core/LocaleDecimalSeparator.h"
#include "presentation/numbers/DecimalDigits.h"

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

    // 2. The exact value rounded to 18 significant digits, ties to even; then
    //    to 15, a 16th digit of 5 or more rounding up; trailing zeros go.
    const Decimal rounded = WithoutTrailingZeros(RoundSignificant(
        SignificantDecimal(std::fabs(value), kExactDigits), kShownDigits, Tie::AwayFromZero));
    const int k = static_cast<int>(rounded.digits.size());
    // The magnitude is 0.digits × 10^exponent.
    const int exponent = rounded.Leading() + 1 + decimalShift;

    // 3. Layout.
    std::string text = value < 0 ? "-" : "";
    if (exponent > 15 || exponent < -3) {
        text += MantissaText(rounded, separator);
        text += 'E';
        text += std::to_string(exponent - 1);
    } else {
        text += PlaceDigits(rounded.digits, k - exponent, separator);
    }
    return text;
}

}  // namespace tsc
