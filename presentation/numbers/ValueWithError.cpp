#include "presentation/numbers/ValueWithError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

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

// sign · digits · 10^last; digits without leading zeros, "0" for zero.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int last = 0;

    bool IsZero() const { return digits == "0"; }
    // The exponent of the first digit.
    int Leading() const { return last + static_cast<int>(digits.size()) - 1; }
};

// Every digit of a finite double: its binary value is a decimal of at most 767
// significant digits, which std::to_chars writes exactly.
Decimal Exact(double value) {
    Decimal exact;
    if (value == 0)
        return exact;
    char buffer[800];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 770)
                          .ptr;
    char* const e = std::find(buffer, end, 'e');
    exact.negative = value < 0;
    exact.digits = buffer[0];
    exact.digits.append(buffer + 2, e);
    exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    exact.last = exponent - static_cast<int>(exact.digits.size()) + 1;
    return exact;
}

// `exact` rounded at the decimal place 10^last, ties to even: digits down to
// that place, possibly "0" or one more leading digit after a carry.
Decimal RoundAt(const Decimal& exact, int last) {
    Decimal rounded;
    rounded.last = last;
    if (exact.IsZero())
        return rounded;
    rounded.negative = exact.negative;
    if (exact.last >= last) {
        rounded.digits =
            exact.digits + std::string(static_cast<std::size_t>(exact.last - last), '0');
        return rounded;
    }
    const int keep = exact.Leading() - last + 1;
    if (keep < 0) {
        rounded.negative = false;
        return rounded;
    }
    const auto kept = static_cast<std::size_t>(keep);
    std::string head = exact.digits.substr(0, kept);
    const char next = exact.digits[kept];
    const bool restNonZero = exact.digits.size() > kept + 1;  // trailing zeros are gone
    const bool headOdd = !head.empty() && (head.back() - '0') % 2 == 1;
    const bool up = next > '5' || (next == '5' && (restNonZero || headOdd));
    if (up) {
        std::size_t i = head.size();
        while (i > 0 && head[i - 1] == '9')
            head[--i] = '0';
        if (i == 0)
            head.insert(head.begin(), '1');
        else
            ++head[i - 1];
    }
    if (head.empty() || head.find_first_not_of('0') == std::string::npos) {
        rounded.negative = false;
        return rounded;
    }
    rounded.digits = head;
    return rounded;
}

// Rounded to `digits` significant digits; a carry into a new leading digit
// (9.96 -> 10.0) keeps the count.
Decimal RoundSignificant(const Decimal& exact, int digits) {
    Decimal rounded = RoundAt(exact, exact.Leading() - digits + 1);
    if (static_cast<int>(rounded.digits.size()) > digits) {
        rounded.digits.pop_back();
        ++rounded.last;
    }
    return rounded;
}

Decimal WithoutTrailingZeros(Decimal d) {
    if (d.IsZero())
        return d;
    const std::size_t end = d.digits.find_last_not_of('0') + 1;
    d.last += static_cast<int>(d.digits.size() - end);
    d.digits.erase(end);
    return d;
}

std::string Sign(const Decimal& d) {
    return d.negative ? "-" : "";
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

// `d` down to its last digit, without exponent.
std::string Plain(const Decimal& d, char separator) {
    return Sign(d) + PlaceDigits(d.digits, -d.last, separator);
}

// "d.ddd" of d·10^Leading, then the exponent in the style's own way.
std::string Mantissa(const Decimal& d, char separator) {
    std::string text = Sign(d) + d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += separator + d.digits.substr(1);
    return text;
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
        return Plain(d, '.');
    return Mantissa(d, '.') + ReportExponent(d.Leading());
}

// The value alone in the listing's way: plain in the plain range, else with "E".
std::string WindowValue(const Decimal& d, char separator) {
    if (d.IsZero() || IsPlainExponent(d.Leading()))
        return Plain(d, separator);
    return Mantissa(d, separator) + WindowExponent(d.Leading());
}

std::string UnknownError(double value, ErrorTextStyle style, char separator) {
    if (style == ErrorTextStyle::Report)
        return SignificantDigits(value, kDigitsWithoutError) + " ± ?";
    const Decimal rounded =
        WithoutTrailingZeros(RoundSignificant(Exact(value), kDigitsWithoutError));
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
    Decimal err = RoundSignificant(Exact(error), 2);
    err.negative = false;
    const Decimal exact = Exact(value);
    const Decimal atError = RoundAt(exact, err.last);

    // 2. Plain if both magnitudes and both texts allow it. A value of more
    //    digits than a double holds is always too long for it.
    const std::string plainValue = Plain(atError, separator);
    const std::string plainError = PlaceDigits(err.digits, -err.last, separator);
    if (IsPlainExponent(std::max(atError.Leading(), err.Leading())) &&
        plainValue.size() - (atError.negative ? 1 : 0) <= kLongestPlainText &&
        plainError.size() <= kLongestPlainText)
        return plainValue + " ± " + plainError;

    // 3. With exponents. The value runs to the error's last digit unless it
    //    lies wholly below it (then its first digit) or would need more digits
    //    than a double has.
    Decimal shown = atError;
    if (!exact.IsZero() && exact.Leading() < err.last)
        shown = RoundSignificant(exact, 1);
    else if (!exact.IsZero() && exact.Leading() - err.last + 1 > kDigitsOfADouble)
        shown = RoundSignificant(exact, kDigitsOfADouble);
    if (report)
        return ReportValue(shown) + " ± " + Mantissa(err, '.') + ReportExponent(err.Leading());
    if (shown.last != err.last)
        return WindowValue(shown, separator) + " ± " + Mantissa(err, separator) +
               WindowExponent(err.Leading());
    const int common = std::max(shown.Leading(), err.Leading());
    return "(" + Sign(shown) + PlaceDigits(shown.digits, common - shown.last, separator) + " ± " +
           PlaceDigits(err.digits, common - err.last, separator) + ")" + WindowExponent(common);
}

}  // namespace tsc
