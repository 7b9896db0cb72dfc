/*
 * Holds numbers as a Decimal: a sign, a string of decimal digits and last, the power of ten of the
 * final digit, so the value is digits × 10^last. Digits come from std::to_chars in scientific form
 * at a chosen precision, which FromScientific splits into that shape. RoundAt and RoundSignificant
 * round on the digit string, with halves away from zero or to even. PlaceDigits, PlainText and
 * MantissaText then write the result back as text.
 */
#include "presentation/numbers/DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace tsc {

namespace {

// Enough digits for every double's exact value (767 significant digits).
constexpr int kExactDigits = 770;

std::string Written(double value, auto write, std::size_t size) {
    // Starts at size and doubles the buffer each time to_chars reports it too small, then trims it
    // to the written length.
    std::string text(size, '\0');
    for (;;) {
        const std::to_chars_result result = write(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc()) {
            text.resize(static_cast<std::size_t>(result.ptr - text.data()));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// "d.ddde±XX" (or "de±XX") split into its digits and their exponent.
Decimal FromScientific(double value, const std::string& text) {
    Decimal d;
    // The sign comes from signbit, so -0.0 counts as negative too; start then skips the text's
    // leading minus.
    d.negative = std::signbit(value);
    const std::size_t e = text.find('e');
    const std::size_t start = d.negative ? 1 : 0;
    d.digits.clear();
    for (std::size_t i = start; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    int exponent = 0;
    const char* from = text.data() + e + 1;
    if (*from == '+')
        ++from;
    std::from_chars(from, text.data() + text.size(), exponent);
    // last is the exponent of the final digit: 1.2345e+02 gives digits 12345 and last 2 - 5 + 1 =
    // -2, that is 12345 × 10^-2.
    d.last = exponent - static_cast<int>(d.digits.size()) + 1;
    return d;
}

}  // namespace

bool Decimal::IsZero() const {
    // An empty digit string counts as zero too.
    return digits.find_first_not_of('0') == std::string::npos;
}

int Decimal::Leading() const {
    // For 12345 at last -2, the first digit stands at 10^2.
    return last + static_cast<int>(digits.size()) - 1;
}

std::string ToCharsText(double value) {
    return Written(
        value, [](char* first, char* end, double v) { return std::to_chars(first, end, v); }, 32);
}

std::string ToCharsText(double value, std::chars_format format, int precision) {
    // A fixed text of 1e308 has 309 integer digits before its decimals.
    const std::size_t size = 330 + static_cast<std::size_t>(std::max(precision, 0));
    return Written(
        value,
        [format, precision](char* first, char* end, double v) {
            return std::to_chars(first, end, v, format, precision);
        },
        size);
}

Decimal SignificantDecimal(double value, int digits) {
    return FromScientific(
        value, ToCharsText(value, std::chars_format::scientific, std::max(digits, 1) - 1));
}

Decimal ExactDecimal(double value) {
    Decimal exact = WithoutTrailingZeros(SignificantDecimal(value, kExactDigits));
    // Any zero, -0 included, becomes a default Decimal instead of a run of zeros with a sign.
    if (exact.IsZero())
        return Decimal{};
    return exact;
}

Decimal RoundAt(const Decimal& d, int last, Tie tie) {
    Decimal rounded;
    rounded.last = last;
    // A zero input gives no digits at the requested last and no sign.
    if (d.IsZero())
        return rounded;
    rounded.negative = d.negative;
    if (d.last >= last) {
        // A value already coarser than the target gets zeros appended, so 12 at last 1, rounded at
        // -1, gives 1200 at last -1.
        rounded.digits = d.digits + std::string(static_cast<std::size_t>(d.last - last), '0');
        return rounded;
    }
    // keep counts the digits from the first down to position last. For 12345 at last -2, rounded
    // at 0, keep is 3: the head is 123, and next is 4.
    const int keep = d.Leading() - last + 1;
    // A keep below zero means the value is under a tenth of the rounding unit, so it rounds to
    // zero.
    if (keep < 0) {
        rounded.negative = false;
        return rounded;
    }
    const auto kept = static_cast<std::size_t>(keep);
    std::string head = d.digits.substr(0, kept);
    // kept is always below digits.size(), because d.last < last here, so next exists.
    const char next = d.digits[kept];
    bool up = next >= '5';
    // ToEven differs only on a 5: it rounds up if anything non-zero follows or the kept digit is
    // odd. So 2.5 gives 2, 3.5 gives 4 and 2.51 gives 3; an empty head counts as even, so 0.5
    // gives 0.
    if (tie == Tie::ToEven && next == '5') {
        const bool restNonZero = d.digits.find_first_not_of('0', kept + 1) != std::string::npos;
        const bool headOdd = !head.empty() && (head.back() - '0') % 2 == 1;
        up = restNonZero || headOdd;
    }
    if (up) {
        std::size_t i = head.size();
        // Carry: trailing 9s turn to 0 and the first other digit goes up. A head of all 9s gains a
        // leading 1, so 999 becomes 1000.
        while (i > 0 && head[i - 1] == '9')
            head[--i] = '0';
        if (i == 0)
            head.insert(head.begin(), '1');
        else
            ++head[i - 1];
    }
    // A result of zero drops its sign, so no -0 comes out.
    if (head.empty() || head.find_first_not_of('0') == std::string::npos) {
        rounded.negative = false;
        return rounded;
    }
    rounded.digits = head;
    return rounded;
}

Decimal RoundSignificant(const Decimal& d, int digits, Tie tie) {
    Decimal rounded = RoundAt(d, d.Leading() - digits + 1, tie);
    // A carry can add a digit: 9.99 to two digits first gives 100 at last -1, then 10 at last 0,
    // keeping exactly digits digits.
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
    // last grows by the number of zeros removed, so the value is kept: 1200 at last -2 becomes 12
    // at last 0.
    d.last += static_cast<int>(d.digits.size() - end);
    d.digits.erase(end);
    return d;
}

std::string PlaceDigits(const std::string& digits, int decimals, char separator) {
    // decimals is how many digits go after the separator. Zero or fewer appends zeros instead, so
    // 12 with -2 gives 1200; more decimals than digits pads after 0 and the separator, so 5 with 3
    // gives 0.005.
    if (decimals <= 0)
        return digits + std::string(static_cast<std::size_t>(-decimals), '0');
    const auto shift = static_cast<std::size_t>(decimals);
    if (shift >= digits.size())
        return std::string("0") + separator + std::string(shift - digits.size(), '0') + digits;
    return digits.substr(0, digits.size() - shift) + separator +
           digits.substr(digits.size() - shift);
}

std::string PlainText(const Decimal& d, char separator) {
    // -last is the count of decimals, so 12345 at last -2 reads 123.45.
    return (d.negative ? "-" : "") + PlaceDigits(d.digits, -d.last, separator);
}

std::string MantissaText(const Decimal& d, char separator) {
    // Writes the first digit, then the separator and the rest, so 12345 reads 1.2345. A single
    // digit gets no separator, and the exponent is left to the caller.
    std::string text = (d.negative ? "-" : "") + d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += separator + d.digits.substr(1);
    return text;
}

}  // namespace tsc
