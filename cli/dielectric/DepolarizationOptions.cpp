/*
 * Defines the options that the depolarization commands share and reads the LO:HI ranges: the text
 * is split at ':', each end is read with PositiveNumber, and the order of the ends is checked,
 * with each fault thrown as a Complaint.
 */
#include "cli/dielectric/DepolarizationOptions.h"

#include "cli/common/OptionValues.h"

namespace tsc::cli {

void AddHeatingRateOption(CLI::App& app, std::string& rate) {
    app.add_option("--heating-rate", rate, "heating rate of the measurement [K/min]")
        ->type_name("B")
        ->required();
}

void AddTableJsonCsvOption(CLI::App& app, std::string& format) {
    // The value stays text, so an unknown format is only caught later, by ReportFormatNamed.
    app.add_option("--format", format, "table (default), json or csv")->type_name("FORMAT");
}

ReportFormat ReportFormatNamed(const std::string& format) {
    return OneOf<ReportFormat>(
        "--format", format,
        {{"table", ReportFormat::Table}, {"json", ReportFormat::Json}, {"csv", ReportFormat::Csv}});
}

std::pair<std::optional<double>, std::optional<double>> OpenRange(const std::string& option,
                                                                  const std::string& text) {
    const std::vector<std::string> ends = SplitAt(text, ':');
    // "250" gives one piece and "1:2:3" three, and ":" has two empty ends, so all three fail;
    // "250:" and ":290" pass with one end empty.
    if (ends.size() != 2 || (ends[0].empty() && ends[1].empty()))
        throw Complaint{option + ": expected LO:HI (either may be left out), got '" + text + "'"};
    std::pair<std::optional<double>, std::optional<double>> range;
    if (!ends[0].empty())
        range.first = PositiveNumber(option, ends[0]);
    if (!ends[1].empty())
        range.second = PositiveNumber(option, ends[1]);
    // Equal ends such as "250:250" fail as well.
    if (range.first && range.second && !(*range.first < *range.second))
        throw Complaint{option + ": the low end must lie below the high end, got '" + text + "'"};
    return range;
}

std::pair<double, double> PositiveRange(const std::string& option, const std::string& text) {
    const std::vector<std::string> ends = SplitAt(text, ':');
    // Both ends are checked here, so dereferencing OpenRange's optionals below is defined;
    // OpenRange still checks their sign and order: "1e-3:1e6" gives {0.001, 1000000}.
    if (ends.size() != 2 || ends[0].empty() || ends[1].empty())
        throw Complaint{option + ": expected LO:HI, got '" + text + "'"};
    const auto range = OpenRange(option, text);
    return {*range.first, *range.second};
}

}  // namespace tsc::cli
