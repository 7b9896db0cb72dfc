/*
 * Defines the partial-heating command line. CLI11 first collects every option as raw text into
 * RawPartialHeatingOptions. Only afterwards does CheckedPartialHeatingOptions, run through the
 * lambda given to ParseCommandArguments, turn that text into numbers, kelvin temperatures and a
 * report format. Any bad value throws a Complaint; the header's examples show one ending as a
 * UsageError.
 */
#include "cli/dielectric/PartialHeatingOptions.h"

#include "cli/common/CurveOptions.h"
#include "cli/dielectric/DepolarizationOptions.h"
#include "cli/dielectric/TemperatureListOption.h"

namespace tsc::cli {

namespace {

constexpr const char* kPartialHeatingUsage =
    "Usage: tscsim-cli partial-heating FILE... --heating-rate B --stop-temperature T1,T2,...\n"
    "                  [--temperature-unit K|C] [--columns I,J] [--invert]\n"
    "                  [--format table|json|csv]\n";

// The values are kept as text so they are checked after parsing, and messages can quote them as
// typed; the format defaults to "table".
struct RawPartialHeatingOptions {
    std::vector<std::string> files;
    std::string heatingRate, stops, format = "table";
    RawReadOptions read;
};

PartialHeatingCommandOptions CheckedPartialHeatingOptions(const RawPartialHeatingOptions& raw) {
    PartialHeatingCommandOptions options;
    options.files = raw.files;
    options.heatingRate_K_per_min = PositiveNumber("--heating-rate", raw.heatingRate);
    // The read options are checked before the stop temperatures because TemperatureList needs
    // their unit. With --temperature-unit C, "30,50" becomes 303.15 K and 323.15 K.
    options.read = CheckedReadOptions(raw.read);
    options.Tstop_K =
        TemperatureList("--stop-temperature", raw.stops, options.read.unit, raw.files.size());
    options.format = ReportFormatNamed(raw.format);
    return options;
}

}  // namespace

ParseResult<PartialHeatingCommandOptions> ParsePartialHeatingCommandLine(
    const std::vector<std::string>& arguments) {
    RawPartialHeatingOptions raw;
    CLI::App app{
        "Partial heating (and the Tm-Tstop method of glow curves): each curve measured\n"
        "after heating to a stop temperature; Tm and the initial-rise E of each, against\n"
        "Tstop. A flat E means one relaxation (or trap), a rising one a distribution.",
        "tscsim-cli partial-heating"};
    // The order of the files is the order of their stop temperatures, matched by index.
    app.add_option("FILE", raw.files, "the measured curves, in the order of their Tstop")
        ->required();
    app.add_option("--heating-rate", raw.heatingRate, "B, heating rate of every curve [K/min]")
        ->type_name("B")
        ->required();
    app.add_option("--stop-temperature", raw.stops,
                   "Tstop of each curve in order, in the curves' temperature unit")
        ->type_name("T1,T2,...")
        ->required();
    AddReadOptions(app, raw.read);
    AddTableJsonCsvOption(app, raw.format);

    // The lambda reads raw by reference, so it sees the values CLI11 stored while parsing the
    // arguments.
    return ParseCommandArguments<PartialHeatingCommandOptions>(
        app, arguments, kPartialHeatingUsage, "partial-heating",
        [&] { return CheckedPartialHeatingOptions(raw); });
}

}  // namespace tsc::cli
