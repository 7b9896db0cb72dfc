/*
 * Parses the shape command's arguments in two stages. CLI11 first fills RawOptions with the
 * strings as given. Checked then converts and validates them into ShapeCommandOptions, throwing a
 * Complaint that ParseMethodArguments turns into a usage error carrying kUsage.
 */
#include "ShapeOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kUsage =
    "Usage: tscsim-cli shape FILE [--peak Tm] [--temperature-unit K|C] [--columns I,J]\n"
    "                  [--invert] [--format table|json]\n";

struct RawOptions {
    // format starts as "table" so that leaving out --format passes OneOf. An empty peak means no
    // --peak was given.
    std::string file, peak, format = "table";
    RawReadOptions read;
};

ShapeCommandOptions Checked(const RawOptions& raw) {
    ShapeCommandOptions options;
    options.file = raw.file;
    // Without --peak, peakTm_K stays nullopt and the method takes the highest maximum.
    if (!raw.peak.empty())
        options.peakTm_K = PositiveNumber("--peak", raw.peak);
    options.read = CheckedReadOptions(raw.read);
    options.format = OneOf("--format", raw.format, {"table", "json"}) == "table"
                         ? MethodReportFormat::Table
                         : MethodReportFormat::Json;
    return options;
}

}  // namespace

ShapeParseResult ParseShapeCommandLine(const std::vector<std::string>& arguments) {
    RawOptions raw;
    CLI::App app{
        "Finds the activation energy E and the kinetic order of an isolated peak from its\n"
        "half-intensity temperatures (Chen's peak-shape expressions).",
        "tscsim-cli shape"};
    app.add_option("FILE", raw.file,
                   "the measured curve (CSV, tab- or blank-separated columns, "
                   "or tscsim's listing)")
        ->required();
    app.add_option("--peak", raw.peak,
                   "the maximum nearest this temperature [K] (default: the highest)")
        ->type_name("Tm");
    AddReadOptions(app, raw.read);
    app.add_option("--format", raw.format, "table (default) or json")->type_name("FORMAT");

    ShapeParseResult result;
    const MethodParseOutcome outcome = ParseMethodArguments(app, arguments, kUsage, "shape",
                                                            [&] { result.options = Checked(raw); });
    result.outcome = outcome.kind;
    result.text = outcome.text;
    return result;
}

}  // namespace tsc::cli
