/*
 * Turns the `fit` command line into FitCommandOptions. ParseFitCommandLine declares the options to
 * CLI11, which fills a RawFitOptions with text. ParseCommandArguments then calls
 * CheckedFitOptions, which converts each value and checks the options against one another,
 * throwing a Complaint that names the option. Several checks depend on the order of steps: the
 * order and kind are read before the distribution, the starts before the peak count, and --fix b
 * after the order. The last step is the fit's own CheckFitSettings, whose refusal becomes a usage
 * complaint.
 */
#include "cli/fit/FitOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "analysis/fitting/FitLimits.h"
#include "analysis/fitting/FitRequest.h"
#include "cli/common/CurveOptions.h"
#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"

namespace tsc::cli {

namespace {

using analysis::BackgroundKind;
using analysis::PeakKind;
using analysis::PeakOrder;
using analysis::PeakStart;
using analysis::Weighting;

using analysis::kMostPeaks;

// More workers than this is a typing slip, not a machine.
constexpr int kMostJobs = 4096;

constexpr const char* kUsage =
    "Usage: tscsim-cli fit FILE [FILE...] [--peaks K|auto] [--heating-rate B[,B...]]\n"
    "                  [--each [--jobs N]]\n"
    "                  [--area S]\n"
    "                  [--order first|second|general] [--kind trap|dipole]\n"
    "                  [--distribution none|gaussian]\n"
    "                  [--background auto|none|constant|linear|exponential]\n"
    "                  [--energy-range LO:HI] [--frequency-range LO:HI]\n"
    "                  [--usual-frequency LO:HI]\n"
    "                  [--weights none|poisson]\n"
    "                  [--temperature-unit K|C] [--columns I,J] [--invert]\n"
    "                  [--start Tm[:E],...] [--fix E|V|b]... [--format table|json|csv]\n";

// Splits at commas, then each piece at colons: "350:0.9,410" gives {350 K, 0.9 eV} and {410 K, E
// unset}, and "350:0.9:1" is refused.
std::vector<PeakStart> Starts(const std::string& text) {
    std::vector<PeakStart> starts;
    for (const std::string& piece : SplitAt(text, ',')) {
        const std::vector<std::string> parts = SplitAt(piece, ':');
        if (parts.size() > 2)
            throw Complaint{"--start: expected Tm or Tm:E for each peak, got '" + piece + "'"};
        PeakStart start;
        start.Tm_K = PositiveNumber("--start", parts[0]);
        if (parts.size() == 2)
            start.E_eV = PositiveNumber("--start", parts[1]);
        starts.push_back(start);
    }
    // The count is checked only after every piece has been read, so a malformed number is reported
    // before a count that is too large.
    if (static_cast<int>(starts.size()) > kMostPeaks)
        throw Complaint{"--start: at most " + std::to_string(kMostPeaks) + " peaks"};
    return starts;
}

// LO:HI, both positive, LO below HI.
analysis::ValueRange Range(const std::string& option, const std::string& text) {
    // "0.01:5" gives {0.01, 5}. "5:5" is refused because the lower end must be strictly below the
    // upper; zero and negative ends are refused by PositiveNumber.
    const std::vector<std::string> parts = SplitAt(text, ':');
    if (parts.size() != 2)
        throw Complaint{option + ": expected LO:HI, got '" + text + "'"};
    const analysis::ValueRange range{PositiveNumber(option, parts[0]),
                                     PositiveNumber(option, parts[1])};
    if (!(range.low < range.high))
        throw Complaint{option + ": the lower end must be below the upper, got '" + text + "'"};
    return range;
}

// A rate per file, or one for all. The count is checked before the numbers:
// "1,2,5" for one file is three rates, not one malformed number.
std::vector<double> HeatingRates(const std::string& text, std::size_t files) {
    const std::vector<std::string> pieces = SplitAt(text, ',');
    // One rate is accepted for any number of files; otherwise the count must match, so "1,5" fits
    // two files and "1,2,5" for two files is refused.
    if (pieces.size() != 1 && pieces.size() != files)
        throw Complaint{"--heating-rate: " + Counted(pieces.size(), "rate") + " given for " +
                        Counted(files, "file") +
                        (files == 1 ? "; give one" : "; give one per file, or one for all")};
    std::vector<double> rates;
    for (const std::string& piece : pieces)
        rates.push_back(PositiveNumber("--heating-rate", piece));
    return rates;
}

// "0.01:5", "1000:1e+25": the shortest forms that read back.
std::string RangeText(const analysis::ValueRange& range) {
    // to_chars without a format writes the shortest form that reads back to the same double; 64
    // chars holds two such numbers and the colon.
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, range.low).ptr;
    *end++ = ':';
    end = std::to_chars(end, text + sizeof text, range.high).ptr;
    return std::string(text, end);
}

}  // namespace

FitCommandOptions CheckedFitOptions(const RawFitOptions& raw) {
    FitCommandOptions options;
    options.files = raw.files;
    // `file` is the first file, which is the one the single-file path reads.
    options.file = raw.files.front();
    options.each = raw.each;
    // Each file on its own: what names the peaks of one curve names them in every one.
    const bool together = raw.files.size() > 1 && !raw.each;
    // --jobs is refused without --each; with it, the number must lie between 1 and kMostJobs.
    if (!raw.jobs.empty()) {
        if (!raw.each)
            throw Complaint{"--jobs goes with --each: one fit uses every core already"};
        options.jobs = static_cast<unsigned>(WholeNumber("--jobs", raw.jobs, 1, kMostJobs));
    }
    analysis::FitSettings& settings = options.settings;
    // Without --heating-rate the list holds the settings' default rate alone, which then serves
    // every file.
    if (!raw.heatingRate.empty())
        options.heatingRates_K_per_min = HeatingRates(raw.heatingRate, raw.files.size());
    else
        options.heatingRates_K_per_min = {settings.heatingRate_K_per_min};
    // The settings carry the first rate; with --each each file's own rate is put in later, per
    // file.
    settings.heatingRate_K_per_min = options.heatingRates_K_per_min.front();
    if (!raw.area.empty())
        settings.area_mm2 = PositiveNumber("--area", raw.area);
    settings.order =
        Named<PeakOrder>("--order", raw.order, analysis::OrderFromName, "first, second, general");
    // "auto" leaves the background unset, so the fit chooses it.
    if (raw.background == "auto")
        settings.background.reset();
    else
        settings.background =
            Named<BackgroundKind>("--background", raw.background, analysis::BackgroundFromName,
                                  "auto, none, constant, linear, exponential");
    settings.weights =
        Named<Weighting>("--weights", raw.weights, analysis::WeightingFromName, "none, poisson");
    settings.kind = Named<PeakKind>("--kind", raw.kind, analysis::PeakKindFromName, "trap, dipole");
    // Both frequency ranges switch to the dipole ones here. --frequency-range and
    // --usual-frequency are read further down, so a range given by the user still wins.
    if (settings.kind == PeakKind::Dipole) {
        if (together)
            throw Complaint{
                "--kind dipole reads the peaks of one curve; fit the curves one at a time"};
        // A relaxation's τ0 is no trap's 1/V: the ranges follow the kind unless given.
        settings.frequency_per_s = analysis::kDipoleFrequencyRange;
        settings.usualFrequency_per_s = analysis::kDipoleUsualFrequencyRange;
    }
    settings.distribution = Named<analysis::PeakDistribution>(
        "--distribution", raw.distribution, analysis::DistributionFromName, "none, gaussian");
    // Checked after --order is read, since a distribution needs first-order peaks.
    if (settings.distribution != analysis::PeakDistribution::None) {
        if (settings.order != PeakOrder::First)
            throw Complaint{
                "--distribution gaussian needs --order first: a distribution of E "
                "is fitted with first-order peaks only"};
        if (together)
            throw Complaint{
                "--distribution gaussian reads the peaks of one curve; fit the "
                "curves one at a time (--each)"};
    }
    if (!raw.energyRange.empty())
        settings.energy_eV = Range("--energy-range", raw.energyRange);
    if (!raw.frequencyRange.empty())
        settings.frequency_per_s = Range("--frequency-range", raw.frequencyRange);
    if (!raw.usualFrequency.empty())
        settings.usualFrequency_per_s = Range("--usual-frequency", raw.usualFrequency);
    options.read = CheckedReadOptions(raw.read);
    options.format = OneOf<ReportFormat>(
        "--format", raw.format,
        {{"table", ReportFormat::Table}, {"json", ReportFormat::Json}, {"csv", ReportFormat::Csv}});

    // With several files fitted jointly, --start is refused before its numbers are read.
    if (!raw.start.empty() && together)
        throw Complaint{
            "--start names the peaks of one curve; with several files they are found "
            "from each curve"};
    if (!raw.start.empty())
        settings.starts = Starts(raw.start);
    // "auto" leaves peakCount unset, and --start then has to be absent. A number must match the
    // starts. With no --peaks, the starts set the count, so "--start 350,410" gives 2. With
    // neither, the count stays unset.
    if (raw.peaks == "auto") {
        if (!settings.starts.empty())
            throw Complaint{"--peaks auto cannot go with --start, which names the peaks"};
    } else if (!raw.peaks.empty()) {
        settings.peakCount = WholeNumber("--peaks", raw.peaks, 1, kMostPeaks);
        if (!settings.starts.empty() &&
            static_cast<int>(settings.starts.size()) != *settings.peakCount)
            throw Complaint{"--peaks " + raw.peaks + " does not match the " +
                            Counted(static_cast<long long>(settings.starts.size()), "peak") +
                            " of --start"};
    } else if (!settings.starts.empty()) {
        settings.peakCount = static_cast<int>(settings.starts.size());
    }

    // --fix may be repeated. The same name given twice only sets its flag again.
    for (const std::string& name : raw.fixed) {
        if (name == "E")
            settings.fixE = true;
        else if (name == "V")
            settings.fixV = true;
        else if (name == "b")
            settings.fixB = true;
        else
            throw Complaint{"--fix: expected E, V or b, got '" + name + "'"};
    }
    // The order has been read by now, so this test sees the final order.
    if (settings.fixB && settings.order != PeakOrder::General)
        throw Complaint{"--fix b needs --order general: only there is the order fitted"};
    // What the fit itself would refuse before it reads the curve is a usage error.
    try {
        // Runs last, so it checks the settings with every option applied.
        analysis::CheckFitSettings(settings);
    } catch (const analysis::FitError& error) {
        throw Complaint{FitErrorEnglish(error)};
    }
    return options;
}

// The lambda captures raw by reference, so the checks run on what CLI11 has filled in.
ParseResult<FitCommandOptions> ParseFitCommandLine(const std::vector<std::string>& arguments) {
    RawFitOptions raw;
    CLI::App app{
        "Fits peaks of thermally stimulated current (or glow) to a measured curve\n"
        "and reports the trap parameters with their standard errors.",
        "tscsim-cli fit"};
    app.add_option("FILE", raw.files,
                   "the measured curve (CSV, tab- or blank-separated columns, or tscsim's\n"
                   "listing); several: curves of one sample at different heating rates,\n"
                   "fitted together with E, V and b shared (or each on its own: --each)")
        ->required();
    app.add_option("--peaks", raw.peaks,
                   "number of peaks, 1 to " + std::to_string(kMostPeaks) +
                       ", or auto (default): as many as the curve supports")
        ->type_name("K|auto");
    app.add_option("--heating-rate", raw.heatingRate,
                   "B, heating rate [K/min] (default 2); with several files one per file,\n"
                   "B1,B2,..., or one for all")
        ->type_name("B[,B...]");
    app.add_option("--area", raw.area, "S, sample area [mm2] for the trap density (default 1)")
        ->type_name("S");
    app.add_option("--order", raw.order, "kinetic order: first (default), second, general")
        ->type_name("ORDER");
    // The help shows the same range constants that the --kind dipole step uses.
    app.add_option("--kind", raw.kind,
                   "trap (default): E, V and N; dipole: each peak a Debye relaxation, with\n"
                   "tau0 = 1/V and the polarization P0 = q*N [C/m2], and V free over " +
                       RangeText(analysis::kDipoleFrequencyRange) +
                       "\n"
                       "(usual " +
                       RangeText(analysis::kDipoleUsualFrequencyRange) + ") unless given")
        ->type_name("KIND");
    app.add_option("--distribution", raw.distribution,
                   "none (default): each peak one E; gaussian: each peak's E spread as a\n"
                   "Gaussian of width sigma_E [eV], fitted, with one V")
        ->type_name("DIST");
    app.add_option("--background", raw.background,
                   "auto (default: none, constant or exponential, as the curve supports), none,\n"
                   "constant, linear, exponential (A + B*exp(T/C)); never negative")
        ->type_name("KIND");
    app.add_option(
           "--energy-range", raw.energyRange,
           "where E may lie [eV] (default " + RangeText(analysis::kDefaultEnergyRange) + ")")
        ->type_name("LO:HI");
    app.add_option(
           "--frequency-range", raw.frequencyRange,
           "where V may lie [1/s] (default " + RangeText(analysis::kDefaultFrequencyRange) + ")")
        ->type_name("LO:HI");
    app.add_option("--usual-frequency", raw.usualFrequency,
                   "V usual for a trap [1/s]; a peak outside is flagged and left out of the\n"
                   "automatic search (default " +
                       RangeText(analysis::kDefaultUsualFrequencyRange) + ")")
        ->type_name("LO:HI");
    app.add_option("--weights", raw.weights,
                   "none (default), or poisson for counts: 1/sqrt(max(I, 1))")
        ->type_name("none|poisson");
    AddReadOptions(app, raw.read);
    app.add_option("--start", raw.start,
                   "starting peak temperatures [K], each with its energy [eV] if known")
        ->type_name("Tm[:E],...");
    app.add_option("--fix", raw.fixed, "hold E, V or b at its starting value (repeatable)")
        ->type_name("E|V|b");
    app.add_option("--format", raw.format, "table (default), json or csv")->type_name("FORMAT");
    // A flag, so it takes no value; --jobs is refused without it.
    app.add_flag("--each", raw.each,
                 "fit each FILE on its own (not together), several at a time; the report\n"
                 "lists them in the order given, and a file that fails does not stop the others");
    app.add_option("--jobs", raw.jobs,
                   "with --each: files fitted at a time (default: one per core)")
        ->type_name("N");

    return ParseCommandArguments<FitCommandOptions>(app, arguments, kUsage, "fit",
                                                    [&] { return CheckedFitOptions(raw); });
}

}  // namespace tsc::cli
