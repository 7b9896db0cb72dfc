/*
 * Builds the shape subcommand's parser. The arguments are first held as plain text in
 * RawShapeOptions, and CheckedShapeOptions turns that text into typed options: the peak
 * temperature, the read options and the report format. ParseCommandArguments receives the usage
 * text, the command name and that conversion as a callback.
 */
#include "cli/methods/ShapeOptions.h"

#include "cli/common/CurveOptions.h"
#include "cli/methods/MethodOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kShapeUsage =
    "Usage: tscsim-cli shape FILE [--peak Tm] [--temperature-unit K|C] [--columns I,J]\n"
    "                  [--invert] [--format table|json]\n";

struct RawShapeOptions {
    // Because format defaults to "table", TableOrJson always has a text to check even when
    // --format is absent.
    std::string file, peak, format = "table";
    RawReadOptions read;
};

ShapeCommandOptions CheckedShapeOptions(const RawShapeOptions& raw) {
    ShapeCommandOptions options;
    options.file = raw.file;
    // An absent --peak leaves peakTm_K empty. A given value must be a positive number, and the
    // complaint names --peak, as in "hot" giving a usage error.
    if (!raw.peak.empty())
        options.peakTm_K = PositiveNumber("--peak", raw.peak);
    options.read = CheckedReadOptions(raw.read);
    options.format = TableOrJson(raw.format);
    return options;
}

}  // namespace

ParseResult<ShapeCommandOptions> ParseShapeCommandLine(const std::vector<std::string>& arguments) {
    RawShapeOptions raw;
    CLI::App app{
        "Finds the activation energy E and the kinetic order of an isolated peak from its\n"
        "half-intensity temperatures (Chen's peak-shape expressions).",
        "tscsim-cli shape"};
    AddCurveAndPeakOptions(app, raw.file, raw.peak);
    AddReadOptions(app, raw.read);
    AddTableOrJsonOption(app, raw.format);

    return ParseCommandArguments<ShapeCommandOptions>(app, arguments, kShapeUsage, "shape",
                                                      [&] { return CheckedShapeOptions(raw); });
}

}  // namespace tsc::cli
