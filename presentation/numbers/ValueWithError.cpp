#include "presentation/numbers/ValueWithError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "presentation/numbers/DecimalDigits.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/numbers/ReportNumbers.h"

namespace tsc {

namespace {

constexpr int kDigitsOfADouble = 17;
constexpr int kDigitsWithoutError = 6;
// The plain form covers magnitudes 1e-3 to below 1e6 …
constexpr int kSmallestPlainExponent = -3;
constexpr int kLargestPlainExponent = 5;
// … and texts a table column can hold; past that, exponents say it shorter.
constexpr std::size_t kLongestPlainText = 12;

std::string Sign(const Decimal& d) {
    return d.negative ? "-" : "";
}

// As printf's "%e": "e+09", "e-22", "e+61".
std::string ReportExponent(int exponent) {
    const int magnitude = std::abs(exponent);
    return std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

// As the listing: "E13", "E-3".
std::string WindowExponent(int exponent) {
    return "E" + std::to_string(exponent);
}

bool IsPlainExponent(int exponent) {
    return exponent >= kSmallestPlainExponent && exponent <= kLargestPlainExponent;
}

// The value with its own digits: plain in the plain range, otherwise
// "d.ddde+XX"; trailing zeros stay, as they say to which place it is known.
std::string ReportValue(const Decimal& d) {
    if (d.IsZero())
        return "0";
    if (IsPlainExponent(d.Leading()))
        return PlainText(d, '.');
    return MantissaText(d, '.') + ReportExponent(d.Leading());
}

// The value alone in the listing's way: plain in the plain range, else with "E".
std::string WindowValue(const Decimal& d, char separator) {
    if (d.IsZero() || IsPlainExponent(d.Leading()))
        return PlainText(d, separator);
    return MantissaText(d, separator) + WindowExponent(d.Leading());
}

std::string UnknownError(double value, ErrorTextStyle style, char separator) {
    if (style == ErrorTextStyle::Report)
        return SignificantDigits(value, kDigitsWithoutError) + " ± ?";
    const Decimal rounded = WithoutTrailingZeros(
        RoundSignificant(ExactDecimal(value), kDigitsWithoutError, Tie::ToEven));
    return WindowValue(rounded, separator) + " ± ?";
}

}  // namespace

std::string ValueWithError(double value, double error, ErrorTextStyle style, char separator) {
    const bool report = style == ErrorTextStyle::Report;
    if (report)
        separator = '.';
    if (!std::isfinite(value))
        return report ? CsvNumber(value) : NumberToText(value, separator);
    if (error == 0)
        return report ? SignificantDigits(value, kDigitsWithoutError) + " (fixed)"
                      : NumberToText(value, separator);
    if (!std::isfinite(error))
        return UnknownError(value, style, separator);

    // 1. The error to two significant digits; its last digit is the value's.
    Decimal err = RoundSignificant(ExactDecimal(error), 2, Tie::ToEven);
    err.negative = false;
    const Decimal exact = ExactDecimal(value);

    // 2. The value to the error's last digit, but never past its own first
    //    digit: rounding 3 at the thousands would leave no digit of it, and
    //    zeros would read as a value known to be zero. Such a value keeps its
    //    first significant digit, which is all it can say; more digits than a
    //    double holds are never shown.
    Decimal shown = RoundAt(exact, err.last, Tie::ToEven);
    if (!exact.IsZero() && exact.Leading() < err.last)
        shown = RoundSignificant(exact, 1, Tie::ToEven);
    else if (!exact.IsZero() && exact.Leading() - err.last + 1 > kDigitsOfADouble)
        shown = RoundSignificant(exact, kDigitsOfADouble, Tie::ToEven);

    // 3. Plain if both magnitudes and both texts allow it. A value kept at its
    //    own first digit must itself lie in the plain range; a zero value is
    //    "0", with zeros only down to an error's last digit below 1.
    const Decimal plainShown =
        exact.IsZero() ? RoundAt(exact, std::min(err.last, 0), Tie::ToEven) : shown;
    const std::string plainValue = PlainText(plainShown, separator);
    const std::string plainError = PlaceDigits(err.digits, -err.last, separator);
    if (IsPlainExponent(std::max(plainShown.Leading(), err.Leading())) &&
        (plainShown.last >= err.last || IsPlainExponent(plainShown.Leading())) &&
        plainValue.size() - (plainShown.negative ? 1 : 0) <= kLongestPlainText &&
        plainError.size() <= kLongestPlainText)
        return plainValue + " ± " + plainError;

    // 4. With exponents: the error's own, and one for both where the value
    //    runs to the error's last digit.
    if (report)
        return ReportValue(shown) + " ± " + MantissaText(err, '.') + ReportExponent(err.Leading());
    if (shown.last != err.last)
        return WindowValue(shown, separator) + " ± " + MantissaText(err, separator) +
               WindowExponent(err.Leading());
    const int common = std::max(shown.Leading(), err.Leading());
    return "(" + Sign(shown) + PlaceDigits(shown.digits, common - shown.last, separator) + " ± " +
           PlaceDigits(err.digits, common - err.last, separator) + ")" + WindowExponent(common);
}

}  // namespace tsc
