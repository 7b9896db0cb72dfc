/*
 * Produces the texts under the chart's axis ticks. ApplyChartPattern rounds a value to three
 * decimals on decimal digit strings rather than in floating point, and groups its integer digits
 * by three. It also reads its plain text back into a double, so a caller can see what the label
 * claims. AxisTickLabels checks that read-back for every tick against a tolerance tied to the
 * smallest tick spacing. If any tick fails, the whole axis falls back to ListingFormTickLabels,
 * which writes each tick through NumberToText.
 */
#include "presentation/numbers/AxisTickLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "presentation/numbers/DecimalDigits.h"
#include "presentation/numbers/NumberToText.h"

namespace tsc {

namespace {

// Eighteen significant digits are taken before rounding to thousandths, so 0.30000000000000004 is
// read as 0.300000000000000044 and then gives 300 thousandths.
constexpr int kExactDigits = 18;
constexpr int kDecimals = 3;

struct PatternText {
    std::string text;
    // Compared with the tick to tell whether the label shows its value.
    double shownValue = 0;  // what a reader takes the text for
};

// round(|value| * 1000) as a decimal digit string, from the value's first 18
// significant digits, a dropped digit of 5 or more rounding up.
std::string ThousandthsDigits(double magnitude) {
    // Rounding at position -3 keeps the digits down to thousandths, so the string is round(|value|
    // × 1000). A small value can give fewer than four digits, which the caller pads.
    return RoundAt(SignificantDecimal(magnitude, kExactDigits), -kDecimals, Tie::AwayFromZero)
        .digits;
}

PatternText ApplyChartPattern(double value, char decimalSeparator) {
    if (!std::isfinite(value))
        return {NumberToText(value, decimalSeparator), value};

    std::string thousandths = ThousandthsDigits(std::fabs(value));
    // Padding to at least four digits leaves at least one integer digit: 25 thousandths becomes
    // 0025, integer 0 and decimals 025.
    if (thousandths.size() < kDecimals + 1)
        thousandths.insert(0, kDecimals + 1 - thousandths.size(), '0');
    std::string integerPart = thousandths.substr(0, thousandths.size() - kDecimals);
    std::string decimals = thousandths.substr(thousandths.size() - kDecimals);
    // Leading zeros are removed, but the min keeps one digit, so an integer part of 0 stays "0"
    // while 0012 becomes 12.
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1));
    // Trailing zeros of the decimals go: 500 becomes 5. For 000, find_last_not_of gives npos, and
    // npos + 1 wraps to 0, which empties the string.
    decimals.erase(decimals.find_last_not_of('0') + 1);

    // A value that rounds to zero loses its sign, so -0.0004 reads 0, not -0.
    const bool negative = value < 0 && !(integerPart == "0" && decimals.empty());
    const std::string plain = integerPart + (decimals.empty() ? "" : "." + decimals);
    double shown = 0;
    // shown is parsed from the ungrouped text with a dot, whatever separators are chosen for
    // display.
    std::from_chars(plain.data(), plain.data() + plain.size(), shown);

    // The group separator is whichever of , and . the decimal separator is not; any other decimal
    // separator gets commas.
    const char groupSeparator = decimalSeparator == ',' ? '.' : ',';
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it, so
        // 1234567 reads 1,234,567.
        if (i > 0 && (integerPart.size() - i) % 3 == 0)
            text += groupSeparator;
        text += integerPart[i];
    }
    if (!decimals.empty()) {
        text += decimalSeparator;
        text += decimals;
    }
    return {text, negative ? -shown : shown};
}

}  // namespace

std::string FormatWithChartPattern(double value, char decimalSeparator) {
    return ApplyChartPattern(value, decimalSeparator).text;
}

std::vector<std::string> AxisTickLabels(const std::vector<double>& ticks, char decimalSeparator) {
    // A lone tick has no spacing; its own size is the scale then.
    double spacing =
        ticks.size() == 1 ? std::fabs(ticks.front()) : std::numeric_limits<double>::infinity();
    // spacing is the smallest gap between neighbours, so uneven ticks are judged by their closest
    // pair. With no ticks it stays infinite, and the result is an empty list.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        spacing = std::min(spacing, std::fabs(ticks[i] - ticks[i - 1]));
    // Ticks are computed as multiples of their step, so a tick meant as 0.3 can
    // be 0.30000000000000004; the pattern's "0.3" still shows it.
    const double tolerance = spacing * 1e-9;

    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    bool showsEveryTick = true;
    for (const double tick : ticks) {
        PatternText pattern = ApplyChartPattern(tick, decimalSeparator);
        // The test is written as a negated <=, so a NaN difference, as from an infinite tick whose
        // shown value is also infinite, fails it too.
        if (!(std::fabs(pattern.shownValue - tick) <= tolerance))
            showsEveryTick = false;
        labels.push_back(std::move(pattern.text));
    }
    // A single failing tick switches every label to the listing form with exponent 0, so an axis
    // never mixes the two forms.
    return showsEveryTick ? labels : ListingFormTickLabels(ticks, decimalSeparator, 0);
}

std::vector<std::string> ListingFormTickLabels(const std::vector<double>& ticks,
                                               char decimalSeparator, int exponent) {
    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    // The same exponent goes to NumberToText for each tick.
    for (const double tick : ticks)
        labels.push_back(NumberToText(tick, decimalSeparator, exponent));
    return labels;
}

}  // namespace tsc
