/*
 * Turns the arguments of the fit subcommand into FitCommandOptions. CLI11 binds every option as
 * raw text into a RawOptions. Checked then converts those texts into the fit settings, the reading
 * options and the report format, checking each value's range and how the options combine. Each
 * helper throws a Complaint on bad input, and ParseFitCommandLine turns a Complaint or a parser
 * error into a UsageError with the usage lines, and a help request into Help. The fit's own
 * CheckFitSettings runs last, so anything it would refuse is reported as a usage error too.
 */
#include "FitOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

#include "TextPieces.h"
#include "analysis/fitting/FitLimits.h"
#include "analysis/fitting/FitRequest.h"
#include "analysis/reading/CurveNumber.h"
#include "presentation/messages/FitMessages.h"

namespace tsc::cli {

namespace {

using analysis::BackgroundKind;
using analysis::PeakOrder;
using analysis::PeakStart;
using analysis::TemperatureUnit;
using analysis::Weighting;

using analysis::kMostPeaks;

constexpr const char* kUsage =
    "Usage: tscsim-cli fit FILE [FILE...] [--peaks K|auto] [--heating-rate B[,B...]]\n"
    "                  [--area S]\n"
    "                  [--order first|second|general]\n"
    "                  [--background auto|none|constant|linear|exponential]\n"
    "                  [--energy-range LO:HI] [--frequency-range LO:HI]\n"
    "                  [--usual-frequency LO:HI]\n"
    "                  [--weights none|poisson]\n"
    "                  [--temperature-unit K|C] [--columns I,J] [--invert]\n"
    "                  [--start Tm[:E],...] [--fix E|V|b]... [--format table|json|csv]\n";

// A usage error's complaint; the caller adds the usage.
struct Complaint {
    // Thrown by the helpers below and caught only in ParseFitCommandLine.
    std::string text;
};

// Accepts any finite value above zero. "0", "-1", a non-finite value and unreadable text all give
// a complaint naming the option and the text.
double PositiveNumber(const std::string& option, const std::string& text) {
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    if (!value || !std::isfinite(*value) || *value <= 0)
        throw Complaint{option + ": expected a positive number, got '" + text + "'"};
    return *value;
}

// Both the parsed value and the text must pass: the value must be whole and within [low, high],
// and the text may hold digits only. So "1e1" is refused though it reads as 10, and so are "+3"
// and "3.0".
int WholeNumber(const std::string& option, const std::string& text, int low, int high) {
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    if (!value || *value != std::floor(*value) || *value < low || *value > high ||
        text.find_first_not_of("0123456789") != std::string::npos)
        throw Complaint{option + ": expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got '" + text + "'"};
    // The range check above keeps the cast within int.
    return static_cast<int>(*value);
}

template <typename Enum>
Enum OneOf(const std::string& option, const std::string& text,
           const std::vector<std::pair<const char*, Enum>>& choices) {
    // Choices are matched exactly and in order. The names gather as the loop runs and are used
    // only once every choice has failed.
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name)
            return value;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw Complaint{option + ": expected one of " + names + ", got '" + text + "'"};
}

std::vector<PeakStart> Starts(const std::string& text) {
    std::vector<PeakStart> starts;
    // Each comma-separated piece is Tm or Tm:E. For example "350:0.9,420" gives two starts, the
    // second leaving E_eV as a default PeakStart has it.
    for (const std::string& piece : SplitAt(text, ',')) {
        const std::vector<std::string> parts = SplitAt(piece, ':');
        // A piece such as "350:0.9:1" has three parts and is refused.
        if (parts.size() > 2)
            throw Complaint{"--start: expected Tm or Tm:E for each peak, got '" + piece + "'"};
        PeakStart start;
        start.Tm_K = PositiveNumber("--start", parts[0]);
        if (parts.size() == 2)
            start.E_eV = PositiveNumber("--start", parts[1]);
        starts.push_back(start);
    }
    // The count is checked after all pieces are read, so a malformed piece is reported first.
    if (static_cast<int>(starts.size()) > kMostPeaks)
        throw Complaint{"--start: at most " + std::to_string(kMostPeaks) + " peaks"};
    return starts;
}

std::pair<int, int> Columns(const std::string& text) {
    const std::vector<std::string> parts = SplitAt(text, ',');
    if (parts.size() != 2)
        throw Complaint{"--columns: expected two column numbers I,J, got '" + text + "'"};
    // Columns are 1-based, hence the lower bound of 1.
    const int temperature = WholeNumber("--columns", parts[0], 1, 1000000);
    const int current = WholeNumber("--columns", parts[1], 1, 1000000);
    // "2,2" fails here even though each number on its own is valid.
    if (temperature == current)
        throw Complaint{"--columns: temperature and current need two different columns"};
    return {temperature, current};
}

// A choice named as FitLimits.h names it; `names` lists them for the complaint.
template <typename Enum>
Enum Named(const std::string& option, const std::string& text,
           std::optional<Enum> (*fromName)(std::string_view), const std::string& names) {
    // fromName gives no value for an unknown name; the complaint then lists the names the caller
    // passed.
    if (const std::optional<Enum> value = fromName(text))
        return *value;
    throw Complaint{option + ": expected one of " + names + ", got '" + text + "'"};
}

// LO:HI, both positive, LO below HI.
analysis::ValueRange Range(const std::string& option, const std::string& text) {
    const std::vector<std::string> parts = SplitAt(text, ':');
    if (parts.size() != 2)
        throw Complaint{option + ": expected LO:HI, got '" + text + "'"};
    // Both ends must be positive and LO strictly below HI, so "5:5" and "10:1" are refused.
    const analysis::ValueRange range{PositiveNumber(option, parts[0]),
                                     PositiveNumber(option, parts[1])};
    if (!(range.low < range.high))
        throw Complaint{option + ": the lower end must be below the upper, got '" + text + "'"};
    return range;
}

// One file: one rate. Several: a rate per file, or one for all.
std::vector<double> HeatingRates(const std::string& text, std::size_t files) {
    // With one file the whole text is read as one number, so a comma list is not split.
    if (files == 1)
        return {PositiveNumber("--heating-rate", text)};
    std::vector<double> rates;
    for (const std::string& piece : SplitAt(text, ','))
        rates.push_back(PositiveNumber("--heating-rate", piece));
    // With 3 files, "2" gives one rate for all and "2,5,10" one rate each, but "2,5" is refused as
    // 2 rates for 3 files.
    if (rates.size() != 1 && rates.size() != files)
        throw Complaint{"--heating-rate: " + std::to_string(rates.size()) + " rates for " +
                        std::to_string(files) + " files; give one per file, or one for all"};
    return rates;
}

// "0.01:5", "1000:1e+25": the shortest forms that read back.
std::string RangeText(const analysis::ValueRange& range) {
    // std::to_chars without a format gives the shortest text that reads back to the same double.
    // Two such numbers and the colon fit well within 64 bytes.
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, range.low).ptr;
    *end++ = ':';
    end = std::to_chars(end, text + sizeof text, range.high).ptr;
    return std::string(text, end);
}

// The values as given, before they are checked.
struct RawOptions {
    std::vector<std::string> files;
    // Empty texts mean the option was not given. The non-empty defaults are texts Checked accepts,
    // such as "auto" for background.
    std::string peaks, heatingRate, area, order = "first", background = "auto", unit = "K", columns,
                                          start, format = "table", energyRange, frequencyRange,
                                          usualFrequency, weights = "none";
    // Each --fix occurrence adds one name.
    std::vector<std::string> fixed;
    bool invert = false;
};

FitCommandOptions Checked(const RawOptions& raw) {
    FitCommandOptions options;
    options.files = raw.files;
    // CLI11 requires FILE, so files has at least one entry here. file is the first of them, the
    // one RunFitCommand reads for a single curve.
    options.file = raw.files.front();
    analysis::FitSettings& settings = options.settings;
    // Without --heating-rate, the settings' own default rate becomes the single rate for all
    // files.
    if (!raw.heatingRate.empty())
        options.heatingRates_K_per_min = HeatingRates(raw.heatingRate, raw.files.size());
    else
        options.heatingRates_K_per_min = {settings.heatingRate_K_per_min};
    // The settings carry the first rate, the one a single-curve fit uses.
    settings.heatingRate_K_per_min = options.heatingRates_K_per_min.front();
    if (!raw.area.empty())
        settings.area_mm2 = PositiveNumber("--area", raw.area);
    settings.order =
        Named<PeakOrder>("--order", raw.order, analysis::OrderFromName, "first, second, general");
    // An unset background stands for auto.
    if (raw.background == "auto")
        settings.background.reset();
    else
        settings.background =
            Named<BackgroundKind>("--background", raw.background, analysis::BackgroundFromName,
                                  "auto, none, constant, linear, exponential");
    settings.weights =
        Named<Weighting>("--weights", raw.weights, analysis::WeightingFromName, "none, poisson");
    if (!raw.energyRange.empty())
        settings.energy_eV = Range("--energy-range", raw.energyRange);
    if (!raw.frequencyRange.empty())
        settings.frequency_per_s = Range("--frequency-range", raw.frequencyRange);
    if (!raw.usualFrequency.empty())
        settings.usualFrequency_per_s = Range("--usual-frequency", raw.usualFrequency);
    // Matched case-sensitively, so "k" or "c" is refused.
    options.read.unit =
        OneOf<TemperatureUnit>("--temperature-unit", raw.unit,
                               {{"K", TemperatureUnit::Kelvin}, {"C", TemperatureUnit::Celsius}});
    options.read.invert = raw.invert;
    if (!raw.columns.empty())
        options.read.columns = Columns(raw.columns);
    options.format = OneOf<FitReportFormat>("--format", raw.format,
                                            {{"table", FitReportFormat::Table},
                                             {"json", FitReportFormat::Json},
                                             {"csv", FitReportFormat::Csv}});

    // Checked before the starts are parsed, so with several files any --start is refused, whatever
    // its text.
    if (!raw.start.empty() && raw.files.size() > 1)
        throw Complaint{
            "--start names the peaks of one curve; with several files they are found "
            "from each curve"};
    if (!raw.start.empty())
        settings.starts = Starts(raw.start);
    // "auto" keeps peakCount as the defaults have it and may not go with --start. A number from 1
    // to kMostPeaks must equal the number of starts, if any are given. With no --peaks, the starts
    // set the count. For example, --start 350,420 alone gives a count of 2, and with --peaks 3 it
    // is refused.
    if (raw.peaks == "auto") {
        if (!settings.starts.empty())
            throw Complaint{"--peaks auto cannot go with --start, which names the peaks"};
    } else if (!raw.peaks.empty()) {
        settings.peakCount = WholeNumber("--peaks", raw.peaks, 1, kMostPeaks);
        if (!settings.starts.empty() &&
            static_cast<int>(settings.starts.size()) != *settings.peakCount)
            throw Complaint{"--peaks " + raw.peaks + " does not match the " +
                            std::to_string(settings.starts.size()) + " peaks of --start"};
    } else if (!settings.starts.empty()) {
        settings.peakCount = static_cast<int>(settings.starts.size());
    }

    // Repeating a name sets the same flag again and has no further effect.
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
    // This check runs after the order is known, since b is fitted only with the general order.
    if (settings.fixB && settings.order != PeakOrder::General)
        throw Complaint{"--fix b needs --order general: only there is the order fitted"};
    // What the fit itself would refuse before it reads the curve is a usage error.
    try {
        // Runs on the finished settings. A FitError becomes a Complaint, so the command ends as a
        // usage error before any file is read.
        analysis::CheckFitSettings(settings);
    } catch (const analysis::FitError& error) {
        throw Complaint{FitErrorEnglish(error)};
    }
    return options;
}

}  // namespace

FitParseResult ParseFitCommandLine(const std::vector<std::string>& arguments) {
    FitParseResult result;
    RawOptions raw;
    CLI::App app{
        "Fits peaks of thermally stimulated current (or glow) to a measured curve\n"
        "and reports the trap parameters with their standard errors.",
        "tscsim-cli fit"};
    // A positional vector takes every remaining argument, so several curves can be given.
    app.add_option("FILE", raw.files,
                   "the measured curve (CSV, tab- or blank-separated columns, or tscsim's\n"
                   "listing); several: curves of one sample at different heating rates,\n"
                   "fitted together with E, V and b shared")
        ->required();
    app.add_option("--peaks", raw.peaks,
                   "number of peaks, 1 to 13, or auto (default): as many as the curve supports")
        ->type_name("K|auto");
    app.add_option("--heating-rate", raw.heatingRate,
                   "B, heating rate [K/min] (default 2); with several files one per file,\n"
                   "B1,B2,..., or one for all")
        ->type_name("B[,B...]");
    app.add_option("--area", raw.area, "S, sample area [mm2] for the trap density (default 1)")
        ->type_name("S");
    app.add_option("--order", raw.order, "kinetic order: first (default), second, general")
        ->type_name("ORDER");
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
    app.add_option("--temperature-unit", raw.unit, "K (default) or C")->type_name("UNIT");
    app.add_option("--columns", raw.columns,
                   "1-based columns of temperature and current (default: the first two numeric)")
        ->type_name("I,J");
    app.add_flag("--invert", raw.invert, "negate the currents (depolarisation measurements)");
    app.add_option("--start", raw.start,
                   "starting peak temperatures [K], each with its energy [eV] if known")
        ->type_name("Tm[:E],...");
    app.add_option("--fix", raw.fixed, "hold E, V or b at its starting value (repeatable)")
        ->type_name("E|V|b");
    app.add_option("--format", raw.format, "table (default), json or csv")->type_name("FORMAT");

    const auto usageError = [&](const std::string& complaint) {
        result.outcome = FitParseResult::Outcome::UsageError;
        result.text = complaint + "\n" + kUsage + "Run 'tscsim-cli fit --help' for details.\n";
        return result;
    };
    // CLI11's vector overload of parse expects the arguments in reverse order.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
        // Checked runs inside the same try, so its Complaint becomes a usage error. On --help,
        // parse throws first and Checked is never reached.
        result.options = Checked(raw);
    } catch (const CLI::CallForHelp&) {
        // options stays at its defaults here; the caller only prints the text.
        result.outcome = FitParseResult::Outcome::Help;
        result.text = app.help();
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    } catch (const Complaint& complaint) {
        return usageError(complaint.text);
    }
    return result;
}

}  // namespace tsc::cli
