/*
 * Checks and converts the option values the method commands share: positive numbers, the
 * temperature unit, the two curve columns and the report format. Each failure throws a Complaint
 * naming the option and the text it got. The Add functions register these options on a CLI11 App
 * as raw strings, which the checking functions read once parsing is done.
 */
#include "MethodOptionParsing.h"

#include <cmath>
#include <optional>

#include "TextPieces.h"
#include "analysis/reading/CurveNumber.h"

namespace tsc::cli {

namespace {

// Only plain digits pass, so signs, decimal points and exponents are refused whatever
// ParseCurveNumber makes of them. The 1..1000000 bound keeps the int cast in range: "7" gives 7,
// while "0" and "" give a Complaint.
int ColumnNumber(const std::string& text) {
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || !value ||
        *value < 1 || *value > 1000000)
        throw Complaint{"--columns: expected a whole number from 1 to 1000000, got '" + text + "'"};
    return static_cast<int>(*value);
}

}  // namespace

double PositiveNumber(const std::string& option, const std::string& text) {
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    // Zero, negatives, text that does not parse and any infinite or NaN value are refused: "0.15"
    // gives 0.15, "0" a Complaint.
    if (!value || !std::isfinite(*value) || *value <= 0)
        throw Complaint{option + ": expected a positive number, got '" + text + "'"};
    return *value;
}

void AddReadOptions(CLI::App& app, RawReadOptions& raw) {
    app.add_option("--temperature-unit", raw.unit, "K (default) or C")->type_name("UNIT");
    app.add_option("--columns", raw.columns,
                   "1-based columns of temperature and current (default: the first two numeric)")
        ->type_name("I,J");
    app.add_flag("--invert", raw.invert, "negate the currents (depolarisation measurements)");
}

analysis::CurveReadOptions CheckedReadOptions(const RawReadOptions& raw) {
    analysis::CurveReadOptions read;
    // OneOf throws for anything but an exact "K" or "C" before the choice is made, so the Celsius
    // branch is taken only for "C".
    read.unit = OneOf("--temperature-unit", raw.unit, {"K", "C"}) == "K"
                    ? analysis::TemperatureUnit::Kelvin
                    : analysis::TemperatureUnit::Celsius;
    read.invert = raw.invert;
    if (!raw.columns.empty()) {
        // SplitAt keeps empty pieces. "3," yields two pieces whose empty second one ColumnNumber
        // refuses, and "1,2,3" fails the count check.
        const std::vector<std::string> parts = SplitAt(raw.columns, ',');
        if (parts.size() != 2)
            throw Complaint{"--columns: expected two column numbers I,J, got '" + raw.columns +
                            "'"};
        read.columns = {ColumnNumber(parts[0]), ColumnNumber(parts[1])};
        // A pair such as "2,2" is refused because one column cannot hold both temperature and
        // current.
        if (read.columns->first == read.columns->second)
            throw Complaint{"--columns: temperature and current need two different columns"};
    }
    return read;
}

void AddCurveAndPeakOptions(CLI::App& app, std::string& file, std::string& peak) {
    app.add_option("FILE", file,
                   "the measured curve (CSV, tab- or blank-separated columns, "
                   "or tscsim's listing)")
        ->required();
    app.add_option("--peak", peak,
                   "the maximum nearest this temperature [K] (default: the highest)")
        ->type_name("Tm");
}

void AddTableOrJsonOption(CLI::App& app, std::string& format) {
    app.add_option("--format", format, "table (default) or json")->type_name("FORMAT");
}

MethodReportFormat TableOrJson(const std::string& format) {
    return OneOf("--format", format, {"table", "json"}) == "table" ? MethodReportFormat::Table
                                                                   : MethodReportFormat::Json;
}

// The match is exact and case-sensitive. The list of allowed names grows as the loop goes, so on a
// miss it is complete: names {"K", "C"} and text "F" give "--temperature-unit: expected one of K,
// C, got 'F'".
std::string OneOf(const std::string& option, const std::string& text,
                  const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        if (text == name)
            return text;
        list += (list.empty() ? "" : ", ") + name;
    }
    throw Complaint{option + ": expected one of " + list + ", got '" + text + "'"};
}

}  // namespace tsc::cli
