#include "cli/dielectric/BucciOptions.h"

#include "cli/common/CurveOptions.h"
#include "cli/dielectric/DepolarizationOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kUsage =
    "Usage: tscsim-cli bucci FILE --heating-rate B [--range LO:HI] [--temperature-unit K|C]\n"
    "                  [--columns I,J] [--invert] [--format table|json|csv]\n";

struct RawOptions {
    std::string file, heatingRate, range, format = "table";
    RawReadOptions read;
};

BucciCommandOptions Checked(const RawOptions& raw) {
    BucciCommandOptions options;
    options.file = raw.file;
    options.settings.heatingRate_K_per_min = PositiveNumber("--heating-rate", raw.heatingRate);
    if (!raw.range.empty()) {
        const auto [low, high] = OpenRange("--range", raw.range);
        options.settings.from_K = low;
        options.settings.to_K = high;
    }
    options.read = CheckedReadOptions(raw.read);
    options.format = ReportFormatNamed(raw.format);
    return options;
}

}  // namespace

ParseResult<BucciCommandOptions> ParseBucciCommandLine(const std::vector<std::string>& arguments) {
    RawOptions raw;
    CLI::App app{
        "Draws the Bucci plot of a depolarization (TSDC) curve: the relaxation time\n"
        "τ(T) = P(T)/J(T) at each point, and the line ln τ = ln τ0 + E/kT of a Debye\n"
        "relaxation fitted where τ is well determined.",
        "tscsim-cli bucci"};
    app.add_option("FILE", raw.file,
                   "the measured curve (CSV, tab- or blank-separated columns, "
                   "or tscsim's listing)")
        ->required();
    AddHeatingRateOption(app, raw.heatingRate);
    app.add_option("--range", raw.range,
                   "temperatures [K] of the line; an end left out is chosen from the curve "
                   "(default: both)")
        ->type_name("LO:HI");
    AddReadOptions(app, raw.read);
    AddTableJsonCsvOption(app, raw.format);

    return ParseCommandArguments<BucciCommandOptions>(app, arguments, kUsage, "bucci",
                                                      [&] { return Checked(raw); });
}

}  // namespace tsc::cli
