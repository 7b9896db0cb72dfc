#include "presentation/numbers/FitNumberText.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "presentation/numbers/DecimalDigits.h"
#include "presentation/numbers/NumberToText.h"

#include "presentation/numbers/ReportNumbers.h"

namespace tsc {

namespace {

// The plain form covers exponents -3 to 5; beyond them an exponent.
constexpr int kSmallestPlainExponent = -3;
constexpr int kLargestPlainExponent = 5;

// A peak temperature to 6 significant digits, as tscsim-cli prints it.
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
    if (!std::isfinite(T_K))
        return SignificantText(T_K, kPeakTemperatureDigits, separator);
    // tscsim-cli's own form, so that the window and the command line read alike;
    // it has no separator but ".", which the window's replaces.
    std::string text = SignificantDigits(T_K, kPeakTemperatureDigits);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

}  // namespace tsc
