/*
 * Finds a heating rate, in K/min, among the header lines at the start of a measured-curve file.
 * HeatingRateInHeader walks the text line by line and stops at the first line that starts like a
 * number, which is where the data begins. It lowercases each header line and hands RateAt the text
 * after a rate name, or after " at " in a "# curve 1:" line. RateAt reads the number with
 * ParseCurveNumber and scales it by the unit that follows. The first line that gives a positive
 * finite rate wins.
 */
#include "analysis/reading/HeatingRateInHeader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string>

#include "analysis/reading/CurveNumber.h"

namespace tsc::analysis {

namespace {

constexpr double kSecondsPerMinute = 60;
constexpr std::string_view kFirstCurve = "# curve 1:";

// Names and units are matched against this lowercased copy, so "Heating Rate" and "K/MIN" match
// "heating rate" and "k/min".
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A blank-only line does not count as data and does not end the header search.
bool StartsWithNumber(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const char c = line[first];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// Where the words that name the rate end in `line` (lower case); npos: none.
std::size_t AfterRateName(const std::string& line) {
    static constexpr std::array<std::string_view, 5> kNames = {
        "heating rate", "heating-rate", "heatingrate", "\xce\xb2" /* β */, "beta"};
    // The first name in this list order found anywhere in the line is taken, so "heating rate"
    // wins over a "beta" later in the line.
    for (std::string_view name : kNames)
        if (const std::size_t at = line.find(name); at != std::string::npos)
            return at + name.size();
    return std::string::npos;
}

// The rate in K/min from "<number> <unit>" at the start of `rest`.
std::optional<double> RateAt(std::string_view rest) {
    // With " = 2 k/min" the number starts at index 3, and the cut at the next blank gives "2".
    const std::size_t start = rest.find_first_of("0123456789+-.");
    if (start == std::string_view::npos)
        return std::nullopt;
    // Between the name and the number stand only "=", ":" and blanks.
    if (rest.substr(0, start).find_first_not_of(" \t=:") != std::string_view::npos)
        return std::nullopt;
    std::size_t end = rest.find_first_of(" \t/", start);
    if (end == std::string_view::npos)
        end = rest.size();
    std::string_view number = rest.substr(start, end - start);
    // The unit may follow the number without a blank: "2K/min".
    std::size_t unitAt = number.find_first_not_of("0123456789+-.,eE");
    // With "2k/min" the cut at '/' gives "2k". unitAt 1 moves end back, so the unit read below is
    // "k/min".
    if (unitAt != std::string_view::npos) {
        end = start + unitAt;
        number = number.substr(0, unitAt);
    }
    // A comma in the number is taken as a decimal comma, so "1,5 k/min" reads as 1.5.
    const std::optional<double> value =
        ParseCurveNumber(number, number.find(',') != std::string_view::npos);
    // The check !(*value > 0) also refuses NaN, along with zero and negatives.
    if (!value || !(*value > 0) || *value == std::numeric_limits<double>::infinity())
        return std::nullopt;
    // The unit is every non-blank character left on the line, so "k / min" becomes "k/min".
    std::string unit;
    for (char c : rest.substr(end))
        if (c != ' ' && c != '\t')
            unit += c;
    struct Unit {
        std::string_view text;
        double toKPerMin;
    };
    // A per-second rate is multiplied by 60, so "0.5 k/s" gives 30. A Celsius step equals a kelvin
    // step, so the °C and ℃ forms share the kelvin factors.
    static constexpr std::array<Unit, 8> kUnits = {{{"k/min", 1},
                                                    {"k/s", kSecondsPerMinute},
                                                    {"\xc2\xb0"
                                                     "c/min",
                                                     1},
                                                    {"\xc2\xb0"
                                                     "c/s",
                                                     kSecondsPerMinute},
                                                    {"\xe2\x84\x83/min", 1},
                                                    {"\xe2\x84\x83/s", kSecondsPerMinute},
                                                    {"c/min", 1},
                                                    {"c/s", kSecondsPerMinute}}};
    // Units are matched by prefix, so text after the unit such as "k/min)" is still accepted.
    for (const Unit& known : kUnits)
        if (unit.starts_with(known.text)) {
            const std::string_view after = std::string_view(unit).substr(known.text.size());
            // "K/s" but not "K/sec" read as seconds of another word, nor "K/mins".
            if (after.empty() || !std::isalpha(static_cast<unsigned char>(after.front())))
                return *value * known.toKPerMin;
        }
    return std::nullopt;
}

}  // namespace

std::optional<double> HeatingRateInHeader(std::string_view fileStart) {
    std::size_t lineStart = 0;
    while (lineStart < fileStart.size()) {
        std::size_t lineEnd = fileStart.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = fileStart.size();
        std::string_view line = fileStart.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // Dropping a trailing '\r' lets headers with CRLF line ends match.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (StartsWithNumber(line))
            return std::nullopt;
        const std::string lower = Lower(line);
        // A fit over several curves saved as CSV: "# curve 1: a.csv at 2 K/min",
        // the rate of the first curve, the one a file of several opens at.
        if (lower.starts_with(kFirstCurve)) {
            // rfind takes the last " at ", so a file name that holds " at " does not mislead it. A
            // "# curve 1:" line without a readable rate is never searched for a rate name.
            if (const std::size_t at = lower.rfind(" at "); at != std::string::npos)
                if (const std::optional<double> rate =
                        RateAt(std::string_view(lower).substr(at + 4)))
                    return rate;
            continue;
        }
        const std::size_t after = AfterRateName(lower);
        if (after == std::string::npos)
            continue;
        // When a named rate cannot be read, the search goes on to later lines.
        if (const std::optional<double> rate = RateAt(std::string_view(lower).substr(after)))
            return rate;
    }
    return std::nullopt;
}

}  // namespace tsc::analysis
