/*
 * Parses the polarization command line into a file, read options, PolarizationSettings and a
 * report format. CLI11 stores the raw text, and CheckedPolarizationOptions converts it after
 * parsing, throwing a Complaint for the first bad value. The heating rate and the area must be
 * positive. The voltage and the thickness are optional but only as a pair, since the field is U/D.
 */
#include "cli/dielectric/PolarizationOptions.h"

#include "cli/common/CurveOptions.h"
#include "cli/dielectric/DepolarizationOptions.h"
#include "cli/methods/MethodOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kPolarizationUsage =
    "Usage: tscsim-cli polarization FILE --heating-rate B --area S [--voltage U --thickness D]\n"
    "                  [--temperature-unit K|C] [--columns I,J] [--invert]\n"
    "                  [--format table|json|csv]\n";

struct RawPolarizationOptions {
    std::string file, heatingRate, area, voltage, thickness, format = "table";
    RawReadOptions read;
};

PolarizationCommandOptions CheckedPolarizationOptions(const RawPolarizationOptions& raw) {
    PolarizationCommandOptions options;
    options.file = raw.file;
    analysis::PolarizationSettings& settings = options.settings;
    // Checks run in this order, so the first faulty value met is the one reported.
    settings.heatingRate_K_per_min = PositiveNumber("--heating-rate", raw.heatingRate);
    settings.area_mm2 = PositiveNumber("--area", raw.area);
    // Exactly one of the two is refused with a message naming the missing one. Giving neither
    // leaves the settings' voltage and thickness untouched, and no Δε can be derived from them.
    if (raw.voltage.empty() != raw.thickness.empty())
        throw Complaint{raw.voltage.empty()
                            ? "--thickness: give --voltage too (the poling voltage U); the field "
                              "is U/D"
                            : "--voltage: give --thickness too (the sample thickness D); the field "
                              "is U/D"};
    if (!raw.voltage.empty()) {
        // Both must be positive, so the field U/D never divides by a zero thickness.
        settings.voltage_V = PositiveNumber("--voltage", raw.voltage);
        settings.thickness_mm = PositiveNumber("--thickness", raw.thickness);
    }
    options.read = CheckedReadOptions(raw.read);
    options.format = ReportFormatNamed(raw.format);
    return options;
}

}  // namespace

ParseResult<PolarizationCommandOptions> ParsePolarizationCommandLine(
    const std::vector<std::string>& arguments) {
    RawPolarizationOptions raw;
    CLI::App app{
        "Finds the charge Q = (1/β)∫I dT that a depolarization (TSDC) curve releases, the\n"
        "polarization P0 = Q/S, the residual polarization P(T) at each point, and with the\n"
        "poling voltage and the sample thickness the relaxation strength Δε = P0·D/(ε0·U).",
        "tscsim-cli polarization"};
    // The file and the heating rate come from shared helpers. The area is marked required here, so
    // CLI11 refuses a run without it before any check.
    AddCurveFileOption(app, raw.file);
    AddHeatingRateOption(app, raw.heatingRate);
    app.add_option("--area", raw.area, "electrode area S [mm²]")->type_name("S")->required();
    app.add_option("--voltage", raw.voltage, "poling voltage U [V], with --thickness")
        ->type_name("U");
    app.add_option("--thickness", raw.thickness, "sample thickness D [mm], with --voltage")
        ->type_name("D");
    AddReadOptions(app, raw.read);
    AddTableJsonCsvOption(app, raw.format);

    return ParseCommandArguments<PolarizationCommandOptions>(
        app, arguments, kPolarizationUsage, "polarization",
        [&] { return CheckedPolarizationOptions(raw); });
}

}  // namespace tsc::cli
