#include "analysis/reading/CurveNumber.h"

#include <charconv>
#include <string>
#include <system_error>

namespace tsc::analysis {

namespace {

enum class Conversion { Read, OutOfRange, NotANumber };

Conversion Convert(std::string_view text, bool decimalComma, double& value) {
    // from_chars takes no leading '+', and a second sign after it must not slip through.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return Conversion::NotANumber;
    }
    if (text.empty())
        return Conversion::NotANumber;

    std::string copy;
    if (decimalComma && text.find(',') != std::string_view::npos) {
        // A comma and a point together are a thousands separator or a typo; neither is
        // read. A comma without a digit on each side ("200,") is a field separator
        // that lost its field, not a decimal comma.
        const std::size_t comma = text.find(',');
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (text.find('.') != std::string_view::npos || comma == 0 || comma + 1 >= text.size() ||
            !isDigit(text[comma - 1]) || !isDigit(text[comma + 1]))
            return Conversion::NotANumber;
        copy.assign(text);
        for (char& c : copy)
            if (c == ',')
                c = '.';
        text = copy;
    }

    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ptr != end)
        return Conversion::NotANumber;
    if (ec == std::errc::result_out_of_range)
        return Conversion::OutOfRange;
    return ec == std::errc() ? Conversion::Read : Conversion::NotANumber;
}

}  // namespace

std::optional<double> ParseCurveNumber(std::string_view text, bool decimalComma) {
    double value = 0;
    if (Convert(text, decimalComma, value) != Conversion::Read)
        return std::nullopt;
    return value;
}

bool IsCurveNumberOutOfRange(std::string_view text, bool decimalComma) {
    double value = 0;
    return Convert(text, decimalComma, value) == Conversion::OutOfRange;
}

}  // namespace tsc::analysis
