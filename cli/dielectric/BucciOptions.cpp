/*
 * Declares the `bucci` options on a CLI11 app as raw text, then checks them into
 * BucciCommandOptions in a lambda that ParseCommandArguments calls after parsing. A Complaint
 * thrown by those checks is reported with kBucciUsage as a usage error of "bucci".
 */
#include "cli/dielectric/BucciOptions.h"

#include "cli/common/CurveOptions.h"
#include "cli/dielectric/DepolarizationOptions.h"
#include "cli/methods/MethodOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kBucciUsage =
    "Usage: tscsim-cli bucci FILE --heating-rate B [--range LO:HI] [--temperature-unit K|C]\n"
    "                  [--columns I,J] [--invert] [--format table|json|csv]\n";

// Holds the values as typed; `format` starts as "table", so the table is the report when --format
// is not given.
struct RawBucciOptions {
    std::string file, heatingRate, range, format = "table";
    RawReadOptions read;
};

// The checks run in this order, so with several bad options the heating rate's complaint is the
// one reported.
BucciCommandOptions CheckedBucciOptions(const RawBucciOptions& raw) {
    BucciCommandOptions options;
    options.file = raw.file;
    options.settings.heatingRate_K_per_min = PositiveNumber("--heating-rate", raw.heatingRate);
    if (!raw.range.empty()) {
        // "260:" gives low 260 and no high end; an end left out is passed on empty, for BucciPlot
        // to choose. "290:250" fails in OpenRange.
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
    RawBucciOptions raw;
    CLI::App app{
        "Draws the Bucci plot of a depolarization (TSDC) curve: the relaxation time\n"
        "τ(T) = P(T)/J(T) at each point, and the line ln τ = ln τ0 + E/kT of a Debye\n"
        "relaxation fitted where τ is well determined.",
        "tscsim-cli bucci"};
    AddCurveFileOption(app, raw.file);
    AddHeatingRateOption(app, raw.heatingRate);
    app.add_option("--range", raw.range,
                   "temperatures [K] of the line; an end left out is chosen from the curve "
                   "(default: both)")
        ->type_name("LO:HI");
    AddReadOptions(app, raw.read);
    AddTableJsonCsvOption(app, raw.format);

    // The lambda captures `raw` by reference; the parse fills it before the lambda reads it.
    return ParseCommandArguments<BucciCommandOptions>(app, arguments, kBucciUsage, "bucci",
                                                      [&] { return CheckedBucciOptions(raw); });
}

}  // namespace tsc::cli
