/*
 * Parses the rates arguments. CLI11 first fills RawRatesOptions with text, and CheckedRatesOptions
 * then converts it. CheckedRatesOptions throws Complaint for fewer than two files, a count of
 * rates unlike the count of files, or fewer than two distinct rates. It also throws for a peak
 * count outside 1 to kMostPeaks and for an unknown --maxima or --format.
 */
#include "cli/methods/RatesOptions.h"

#include <set>

#include "analysis/fitting/FitLimits.h"
#include "cli/common/CurveOptions.h"
#include "presentation/messages/EnglishCount.h"

namespace tsc::cli {

namespace {

using analysis::kMostPeaks;

constexpr const char* kRatesUsage =
    "Usage: tscsim-cli rates FILE FILE... --heating-rate B1,B2,... [--peaks K]\n"
    "                  [--maxima fit|measured] [--temperature-unit K|C] [--columns I,J]\n"
    "                  [--invert] [--format table|json|csv]\n";

// An empty peaks string means the option was absent; maxima defaults to "fit" and format to
// "table".
struct RawRatesOptions {
    std::vector<std::string> files;
    std::string heatingRates, peaks, maxima = "fit", format = "table";
    RawReadOptions read;
};

// Example: "1,2,5" with three files gives {1, 2, 5}. "2" with two files fails on the count. "2,2"
// passes each piece but fails the distinct-rate check.
std::vector<double> HeatingRates(const std::string& text, std::size_t files) {
    const std::vector<std::string> pieces = SplitAt(text, ',');
    if (pieces.size() != files)
        throw Complaint{"--heating-rate: expected one rate per file (" + std::to_string(files) +
                        "), got " + std::to_string(pieces.size()) +
                        "; the method compares curves measured at different rates"};
    std::vector<double> rates;
    for (const std::string& piece : pieces)
        rates.push_back(PositiveNumber("--heating-rate", piece));
    // A set drops duplicates, so its size counts the distinct rates; "1,1,2" passes with two.
    if (std::set<double>(rates.begin(), rates.end()).size() < 2)
        throw Complaint{"--heating-rate: the curves need at least two different rates"};
    return rates;
}

RatesCommandOptions CheckedRatesOptions(const RawRatesOptions& raw) {
    RatesCommandOptions options;
    options.files = raw.files;
    // Checked before the rates, so a single file gets this complaint rather than one about the
    // rate count.
    if (raw.files.size() < 2)
        throw Complaint{"expected at least two files, one per heating rate"};
    options.heatingRates_K_per_min = HeatingRates(raw.heatingRates, raw.files.size());
    // When --peaks is absent, peaks stays nullopt.
    if (!raw.peaks.empty())
        options.peaks = WholeNumber("--peaks", raw.peaks, 1, kMostPeaks);
    options.maxima = OneOf<MaximaSource>(
        "--maxima", raw.maxima, {{"fit", MaximaSource::Fit}, {"measured", MaximaSource::Measured}});
    options.read = CheckedReadOptions(raw.read);
    options.format = OneOf<ReportFormat>(
        "--format", raw.format,
        {{"table", ReportFormat::Table}, {"json", ReportFormat::Json}, {"csv", ReportFormat::Csv}});
    return options;
}

}  // namespace

ParseResult<RatesCommandOptions> ParseRatesCommandLine(const std::vector<std::string>& arguments) {
    RawRatesOptions raw;
    CLI::App app{
        "Finds the activation energy E and the frequency V of each peak from the shift of\n"
        "its maximum with the heating rate: ln(Tm²/β) against 1/kTm is a straight line\n"
        "of slope E for first-order peaks.",
        "tscsim-cli rates"};
    // FILE collects every positional argument in order, and that order pairs each file with its
    // rate.
    app.add_option("FILE", raw.files, "the measured curves, one per heating rate")->required();
    app.add_option("--heating-rate", raw.heatingRates,
                   "heating rate of each file in order [K/min], at least two different")
        ->type_name("B1,B2,...")
        ->required();
    app.add_option("--peaks", raw.peaks,
                   "peaks per curve, 1 to " + std::to_string(kMostPeaks) +
                       ", matched by order of Tm (default: as found)")
        ->type_name("K");
    app.add_option("--maxima", raw.maxima,
                   "fit (default): the fitted peaks' maxima; measured: those of the smoothed "
                   "curve")
        ->type_name("SOURCE");
    AddReadOptions(app, raw.read);
    app.add_option("--format", raw.format, "table (default), json or csv")->type_name("FORMAT");

    return ParseCommandArguments<RatesCommandOptions>(app, arguments, kRatesUsage, "rates",
                                                      [&] { return CheckedRatesOptions(raw); });
}

}  // namespace tsc::cli
