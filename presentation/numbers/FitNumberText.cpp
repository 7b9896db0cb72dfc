#include "presentation/numbers/FitNumberText.h"

#include <cmath>
#include <string>

#include "presentation/numbers/DecimalDigits.h"
#include "presentation/numbers/NumberToText.h"

namespace tsc {

namespace {

// The plain form covers exponents -3 to 5; beyond them an exponent.
constexpr int kSmallestPlainExponent = -3;
constexpr int kLargestPlainExponent = 5;

// A peak temperature to 0.01 K below 1e6 K ("999999.99"), else 6 digits.
constexpr int kPeakTemperatureDecimals = 2;
constexpr std::size_t kLongestPlainTemperature = 10;
constexpr int kPeakTemperatureDigits = 6;

bool IsPlain(int exponent) {
    return exponent >= kSmallestPlainExponent && exponent <= kLargestPlainExponent;
}

// A rounded zero keeps the sign of the value it came from, as "-0.00" says
// that a small negative value was rounded away.
std::string Sign(double value) {
    return std::signbit(value) ? "-" : "";
}

}  // namespace

std::string SignificantText(double value, int digits, char separator) {
    if (!std::isfinite(value))
        return NumberToText(value, separator);
    Decimal rounded = SignificantDecimal(value, digits);
    rounded.negative = false;
    const int exponent = rounded.Leading();
    if (IsPlain(exponent))
        return Sign(value) + PlainText(rounded, separator);
    return Sign(value) + MantissaText(rounded, separator) + "E" + std::to_string(exponent);
}

std::string FixedText(double value, int decimals, char separator) {
    if (!std::isfinite(value))
        return NumberToText(value, separator);
    const Decimal rounded = RoundAt(ExactDecimal(std::fabs(value)), -decimals, Tie::ToEven);
    return Sign(value) + PlainText(rounded, separator);
}

std::string PeakTemperatureText(double T_K, char separator) {
    const std::string fixed = FixedText(T_K, kPeakTemperatureDecimals, separator);
    // 999999.996 rounds to 1000000.00: the rounded text decides, not the value.
    if (!std::isfinite(T_K) || fixed.size() - (T_K < 0 ? 1 : 0) < kLongestPlainTemperature)
        return fixed;
    return SignificantText(T_K, kPeakTemperatureDigits, separator);
}

}  // namespace tsc
