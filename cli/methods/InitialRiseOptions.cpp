/*
 * Turns the initial-rise arguments into options in two stages. CLI11 first fills
 * RawInitialRiseOptions with the text of each option. CheckedInitialRiseOptions then converts and
 * checks that text, throwing Complaint on a bad value. ParseCommandArguments runs the two stages
 * in order.
 */
#include "cli/methods/InitialRiseOptions.h"

#include <algorithm>

#include "cli/common/CurveOptions.h"
#include "cli/methods/MethodOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kInitialRiseUsage =
    "Usage: tscsim-cli initial-rise FILE [--peak Tm] [--upto F] [--temperature-unit K|C]\n"
    "                  [--columns I,J] [--invert] [--format table|json]\n";

// Holds the text as given. An empty string means the option was absent, so the settings keep their
// defaults; the format defaults to "table".
struct RawInitialRiseOptions {
    std::string file, peak, upTo, format = "table";
    RawReadOptions read;
};

InitialRiseCommandOptions CheckedInitialRiseOptions(const RawInitialRiseOptions& raw) {
    InitialRiseCommandOptions options;
    options.file = raw.file;
    analysis::InitialRiseSettings& settings = options.settings;
    // Without --peak, peakTm_K keeps its default value.
    if (!raw.peak.empty())
        settings.peakTm_K = PositiveNumber("--peak", raw.peak);
    if (!raw.upTo.empty()) {
        settings.upTo = PositiveNumber("--upto", raw.upTo);
        // This rejects any cut of 1 or more, so "--upto 1.5" is a usage error.
        if (settings.upTo >= 1)
            throw Complaint{
                "--upto: expected a fraction of the maximum below 1, such as 0.15, "
                "got '" +
                raw.upTo + "'"};
    }
    // The cut asked for joins the table of cuts, in its place.
    if (std::find(settings.cuts.begin(), settings.cuts.end(), settings.upTo) ==
        settings.cuts.end()) {
        // Example: with cuts {0.1, 0.2} and --upto 0.15 the table becomes {0.1, 0.15, 0.2}. A
        // value already present is not added twice, because the match is exact. The default upTo
        // is added in the same way when --upto is absent.
        settings.cuts.push_back(settings.upTo);
        std::sort(settings.cuts.begin(), settings.cuts.end());
    }
    options.read = CheckedReadOptions(raw.read);
    options.format = TableOrJson(raw.format);
    return options;
}

}  // namespace

ParseResult<InitialRiseCommandOptions> ParseInitialRiseCommandLine(
    const std::vector<std::string>& arguments) {
    RawInitialRiseOptions raw;
    // The description and the program name appear in the help text.
    CLI::App app{
        "Finds the activation energy E of a peak from its initial rise: on the low-\n"
        "temperature side ln I against 1/kT is a straight line of slope -E.",
        "tscsim-cli initial-rise"};
    AddCurveAndPeakOptions(app, raw.file, raw.peak);
    app.add_option("--upto", raw.upTo, "upper cut of the range, a fraction of Im (default 0.15)")
        ->type_name("F");
    AddReadOptions(app, raw.read);
    AddTableOrJsonOption(app, raw.format);

    return ParseCommandArguments<InitialRiseCommandOptions>(
        app, arguments, kInitialRiseUsage, "initial-rise",
        [&] { return CheckedInitialRiseOptions(raw); });
}

}  // namespace tsc::cli
