#include "CurveNumber.h"

#include <charconv>
#include <string>
#include <system_error>

namespace tsc::analysis {

std::optional<double> ParseCurveNumber(std::string_view text, bool decimalComma) {
    // from_chars takes no leading '+', and a second sign after it must not slip through.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;

    std::string copy;
    if (decimalComma && text.find(',') != std::string_view::npos) {
        // A comma and a point together are a thousands separator or a typo; neither is
        // read. A comma without a digit on each side ("200,") is a field separator
        // that lost its field, not a decimal comma.
        const std::size_t comma = text.find(',');
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        if (text.find('.') != std::string_view::npos || comma == 0 || comma + 1 >= text.size() ||
            !isDigit(text[comma - 1]) || !isDigit(text[comma + 1]))
            return std::nullopt;
        copy.assign(text);
        for (char& c : copy)
            if (c == ',')
                c = '.';
        text = copy;
    }

    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace tsc::analysis
