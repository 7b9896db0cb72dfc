/*
 * Parses the arguments of `tscsim-cli windows` in two stages. CLI11 first fills a
 * RawWindowsOptions with every value as typed. ParseCommandArguments then runs
 * CheckedWindowsOptions, which turns that text into numbers, read settings, one optional
 * polarization temperature per file and a report format. Each check throws from a shared helper
 * such as PositiveNumber or TemperatureList, naming the option.
 */
#include "cli/dielectric/WindowsOptions.h"

#include "cli/common/CurveOptions.h"
#include "cli/dielectric/DepolarizationOptions.h"
#include "cli/dielectric/TemperatureListOption.h"

namespace tsc::cli {

namespace {

constexpr const char* kWindowsUsage =
    "Usage: tscsim-cli windows FILE... --heating-rate B [--polarization-temperature T1,T2,...]\n"
    "                  [--area S] [--temperature-unit K|C] [--columns I,J] [--invert]\n"
    "                  [--format table|json|csv]\n";

// Every value stays text until all options are known, so the checks can compare options with one
// another; without --format the report is a table.
struct RawWindowsOptions {
    std::vector<std::string> files;
    std::string heatingRate, polarization, area, format = "table";
    RawReadOptions read;
};

// The read options are checked before the temperature list because the list is read in the unit
// that options.read.unit holds.
WindowsCommandOptions CheckedWindowsOptions(const RawWindowsOptions& raw) {
    WindowsCommandOptions options;
    options.files = raw.files;
    options.heatingRate_K_per_min = PositiveNumber("--heating-rate", raw.heatingRate);
    if (!raw.area.empty())
        options.area_mm2 = PositiveNumber("--area", raw.area);
    options.read = CheckedReadOptions(raw.read);
    // Every file first gets an empty slot, so that without --polarization-temperature no window
    // has a Tp; three files give {nullopt, nullopt, nullopt}.
    options.Tp_K.assign(raw.files.size(), std::nullopt);
    if (!raw.polarization.empty()) {
        // TemperatureList is given the file count and the curves' unit; the loop then fills the
        // slots by position, so "300,310" for a.csv and b.csv gives a.csv 300 and b.csv 310.
        const std::vector<double> Tp = TemperatureList(
            "--polarization-temperature", raw.polarization, options.read.unit, raw.files.size());
        for (std::size_t i = 0; i < Tp.size(); ++i)
            options.Tp_K[i] = Tp[i];
    }
    options.format = ReportFormatNamed(raw.format);
    return options;
}

}  // namespace

ParseResult<WindowsCommandOptions> ParseWindowsCommandLine(
    const std::vector<std::string>& arguments) {
    RawWindowsOptions raw;
    CLI::App app{
        "Thermal windowing: fits each window's elementary depolarization peak as one\n"
        "Debye relaxation, tau(T) = tau0*exp(E/kT), checks it by its Bucci line, and fits\n"
        "the compensation line ln tau0 = ln tauc - E/(k*Tc) over the windows.",
        "tscsim-cli windows"};
    app.add_option("FILE", raw.files, "the measured curves, one window each")->required();
    app.add_option("--heating-rate", raw.heatingRate, "B, heating rate of every curve [K/min]")
        ->type_name("B")
        ->required();
    app.add_option("--polarization-temperature", raw.polarization,
                   "Tp of each window in order, in the curves' temperature unit")
        ->type_name("T1,T2,...");
    app.add_option("--area", raw.area, "S, sample area [mm2] for the polarization (default 1)")
        ->type_name("S");
    AddReadOptions(app, raw.read);
    AddTableJsonCsvOption(app, raw.format);

    // The lambda captures raw by reference, so the checks run only after app has parsed the
    // arguments into it.
    return ParseCommandArguments<WindowsCommandOptions>(app, arguments, kWindowsUsage, "windows",
                                                        [&] { return CheckedWindowsOptions(raw); });
}

}  // namespace tsc::cli
