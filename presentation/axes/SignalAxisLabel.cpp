/*
 * Reads a data file's opening text to find the unit of its second column, and turns a unit into
 * the signal axis label. The header is the last non-empty line before the first line that starts
 * like a number. It is split into names with bracketed units attached, and the unit is taken from
 * the second name's brackets, from its suffix after _ or /, or from a count-type name itself.
 */
#include "presentation/axes/SignalAxisLabel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace tsc {

namespace {

// Longer than any unit; a longer bracket is a note, not a unit.
constexpr std::size_t kLongestUnit = 12;

// There is no newline here because the text is already cut at newlines; the trailing carriage
// return of CRLF lines counts as space.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A line of data starts with a number (or its sign or point).
bool IsDataLine(std::string_view line) {
    line = Trimmed(line);
    return !line.empty() && (std::isdigit(static_cast<unsigned char>(line.front())) != 0 ||
                             line.front() == '-' || line.front() == '+' || line.front() == '.');
}

// The last non-empty line before the data; empty when the data comes first.
std::string_view ColumnNameLine(std::string_view text) {
    std::string_view names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The first data line ends the search; text with no data line at all gives an empty result
        // at the end.
        if (IsDataLine(line))
            return names;
        if (!Trimmed(line).empty())
            names = line;
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return {};
}

bool IsBracketed(std::string_view token) {
    return token.size() >= 2 && ((token.front() == '[' && token.back() == ']') ||
                                 (token.front() == '(' && token.back() == ')'));
}

std::vector<std::string> ColumnNames(std::string_view line) {
    std::vector<std::string> names;
    std::string token;
    // Called at each separator and at the end; consecutive separators leave token empty and add
    // nothing.
    const auto finish = [&] {
        if (token.empty())
            return;
        // "I [A]": the unit belongs to the name before it.
        if (IsBracketed(token) && !names.empty())
            names.back() += " " + token;
        else
            names.push_back(token);
        token.clear();
    };
    for (const char c : line) {
        // Quotes split too, so "T [K]","I [A]" gives the names T [K] and I [A].
        if (c == ',' || c == ';' || IsSpace(c) || c == '"')
            finish();
        else
            token += c;
    }
    finish();
    return names;
}

std::string UnitOf(std::string_view name) {
    const std::size_t open = name.find_first_of("[(");
    if (open != std::string_view::npos) {
        const char close = name[open] == '[' ? ']' : ')';
        const std::size_t end = name.find(close, open);
        if (end == std::string_view::npos)
            return {};
        // Only the first bracket counts: "I [A]" gives "A", and an unclosed bracket gives no unit.
        return std::string(Trimmed(name.substr(open + 1, end - open - 1)));
    }
    // Without brackets, the text after the last _ or / is the unit: "I_nA" gives "nA".
    const std::size_t cut = name.find_last_of("_/");
    if (cut != std::string_view::npos)
        return std::string(name.substr(cut + 1));
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* count : {"counts", "count", "cps"})
        if (lower == count)
            return std::string(name);
    return {};
}

}  // namespace

std::string SignalUnitInHeader(std::string_view fileStart) {
    // E.g. the header "T [K], I [A]" before "300, 1e-12" gives the names "T [K]" and "I [A]", so
    // the unit is "A".
    const std::vector<std::string> names = ColumnNames(ColumnNameLine(fileStart));
    if (names.size() < 2)
        return {};
    std::string unit = UnitOf(names[1]);
    // A unit longer than kLongestUnit characters is dropped as a note.
    return unit.size() <= kLongestUnit ? unit : std::string();
}

std::string SignalAxisLabel(std::string_view unit) {
    if (unit.empty())
        return "信号";
    // An ampere with or without an SI prefix (µ as UTF-8 or as u).
    static const std::array<std::string_view, 8> kAmperes = {"A",
                                                             "mA",
                                                             "uA",
                                                             "\xC2\xB5"
                                                             "A",
                                                             "nA",
                                                             "pA",
                                                             "fA",
                                                             "aA"};
    // Only an exact match counts: "A" gives "電流 [A]", while "V" gives "信号 [V]".
    const bool current = std::find(kAmperes.begin(), kAmperes.end(), unit) != kAmperes.end();
    return std::string(current ? "電流 [" : "信号 [") + std::string(unit) + "]";
}

}  // namespace tsc
