/*
 * Parses the permittivity command line. Every option is stored as raw text, and
 * CheckedPermittivityOptions checks it after parsing. The relaxation must come either from
 * --energy and --tau0 or from --from with an optional --peak. Exactly one scan must be given, each
 * needing both of its options. Numbers go through ParseCurveNumber and the shared PositiveNumber,
 * WholeNumber and PositiveRange helpers, and every fault is a Complaint naming the option. With
 * --from, E, τ0 and the width are left unset here; the command fills them after reading the fit.
 */
#include "cli/dielectric/PermittivityOptions.h"

#include <cmath>

#include "analysis/reading/CurveNumber.h"
#include "cli/dielectric/DepolarizationOptions.h"

namespace tsc::cli {

namespace {

constexpr const char* kPermittivityUsage =
    "Usage: tscsim-cli permittivity (--energy E --tau0 T0 | --from FIT.json [--peak N])\n"
    "                  --strength D [--eps-inf X] [--width W]\n"
    "                  (--temperature T --frequency-range LO:HI |\n"
    "                   --frequency F --temperature-range LO:HI)\n"
    "                  [--points N] [--format table|json|csv]\n";

// These are upper bounds given to WholeNumber. --points also has a lower bound of 2, so every scan
// includes both ends of its range.
constexpr int kMostPoints = 1000000;
constexpr int kMostPeaks = 1000;

// An empty string means the option was not given. ε∞ alone has a default, "1", so it is always
// parsed.
struct RawPermittivityOptions {
    std::string energy, tau0, strength, epsInf = "1", width, from, peak, temperature,
                                        frequencyRange, frequency, temperatureRange, points,
                                        format = "table";
};

//   ("--width", "0") -> 0    ("--width", "-1") -> Complaint
double NonNegativeNumber(const std::string& option, const std::string& text) {
    // An unparsable text, an infinite or NaN value, or a negative value is rejected. Zero is
    // accepted, which is the difference from PositiveNumber.
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    if (!value || !std::isfinite(*value) || *value < 0)
        throw Complaint{option + ": expected a number of 0 or more, got '" + text + "'"};
    return *value;
}

double FiniteNumber(const std::string& option, const std::string& text) {
    // Any sign and zero are accepted; only text that is not a number, or not finite, is rejected,
    // so ε∞ may be zero or negative.
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    if (!value || !std::isfinite(*value))
        throw Complaint{option + ": expected a number, got '" + text + "'"};
    return *value;
}

PermittivityCommandOptions CheckedPermittivityOptions(const RawPermittivityOptions& raw) {
    PermittivityCommandOptions options;
    analysis::DebyeRelaxation& relaxation = options.relaxation;
    if (!raw.from.empty()) {
        // The fit supplies all three values, so giving any of them alongside --from is a Complaint
        // rather than a silent override.
        if (!raw.energy.empty() || !raw.tau0.empty() || !raw.width.empty())
            throw Complaint{
                "--from: the fit gives E, τ0 and the width; leave out --energy, "
                "--tau0 and --width"};
        options.fromFit = raw.from;
        if (!raw.peak.empty())
            options.peak = WholeNumber("--peak", raw.peak, 1, kMostPeaks);
    } else {
        // --peak alone is meaningless, because there is no fit to choose from.
        if (!raw.peak.empty())
            throw Complaint{"--peak: chooses a peak of the fit given with --from"};
        if (raw.energy.empty() || raw.tau0.empty())
            throw Complaint{"give the relaxation as --energy E --tau0 T0, or --from FIT.json"};
        relaxation.E_eV = PositiveNumber("--energy", raw.energy);
        relaxation.tau0_s = PositiveNumber("--tau0", raw.tau0);
        // Without --width, the relaxation's own width_eV is kept.
        if (!raw.width.empty())
            relaxation.width_eV = NonNegativeNumber("--width", raw.width);
    }
    // The strength is required in both ways of giving the relaxation, and may be 0.
    if (raw.strength.empty())
        throw Complaint{"--strength: the relaxation strength Δε is required"};
    relaxation.strength = NonNegativeNumber("--strength", raw.strength);
    relaxation.epsInf = FiniteNumber("--eps-inf", raw.epsInf);

    // The scan is recognised by which of its options appear. For example, --temperature 300 with
    // --frequency 1 sets both flags and is refused as "not both"; giving no scan option sets
    // neither.
    const bool byFrequency = !raw.temperature.empty() || !raw.frequencyRange.empty();
    const bool byTemperature = !raw.frequency.empty() || !raw.temperatureRange.empty();
    if (byFrequency == byTemperature)
        throw Complaint{byFrequency
                            ? "give one scan: --temperature T with --frequency-range LO:HI, or "
                              "--frequency F with --temperature-range LO:HI, not both"
                            : "give a scan: --temperature T with --frequency-range LO:HI, or "
                              "--frequency F with --temperature-range LO:HI"};
    if (byFrequency) {
        // One option of the pair without the other is a Complaint naming the missing partner.
        if (raw.temperature.empty() || raw.frequencyRange.empty())
            throw Complaint{raw.temperature.empty()
                                ? "--frequency-range: give the temperature --temperature T too"
                                : "--temperature: give the frequencies --frequency-range LO:HI "
                                  "too"};
        options.scan = PermittivityScan::Frequency;
        options.fixed = PositiveNumber("--temperature", raw.temperature);
        std::tie(options.low, options.high) =
            PositiveRange("--frequency-range", raw.frequencyRange);
    } else {
        if (raw.frequency.empty() || raw.temperatureRange.empty())
            throw Complaint{raw.frequency.empty()
                                ? "--temperature-range: give the frequency --frequency F too"
                                : "--frequency: give the temperatures --temperature-range LO:HI "
                                  "too"};
        options.scan = PermittivityScan::Temperature;
        options.fixed = PositiveNumber("--frequency", raw.frequency);
        std::tie(options.low, options.high) =
            PositiveRange("--temperature-range", raw.temperatureRange);
    }
    // Without --points the default of 101 is used; otherwise 2 to 1000000 is allowed, so the cast
    // to size_t never sees a negative value.
    options.points =
        raw.points.empty()
            ? kDefaultPermittivityPoints
            : static_cast<std::size_t>(WholeNumber("--points", raw.points, 2, kMostPoints));
    options.format = ReportFormatNamed(raw.format);
    return options;
}

}  // namespace

ParseResult<PermittivityCommandOptions> ParsePermittivityCommandLine(
    const std::vector<std::string>& arguments) {
    RawPermittivityOptions raw;
    CLI::App app{
        "Computes the complex permittivity ε* = ε∞ + Δε/(1 + iωτ(T)) that a Debye relaxation\n"
        "τ(T) = τ0·exp(E/kT) implies, against frequency at one temperature or against\n"
        "temperature at one frequency; with --width averaged over a Gaussian spread of E.",
        "tscsim-cli permittivity"};
    app.add_option("--energy", raw.energy, "activation energy E [eV]")->type_name("E");
    app.add_option("--tau0", raw.tau0, "pre-exponential relaxation time τ0 [s]")->type_name("T0");
    app.add_option("--from", raw.from,
                   "take E, τ0 = 1/V and the width of E from a fit's JSON (tscsim-cli fit "
                   "--format json)")
        ->type_name("FIT.json");
    app.add_option("--peak", raw.peak, "the peak of that fit, 1-based (needed with several)")
        ->type_name("N");
    app.add_option("--strength", raw.strength, "relaxation strength Δε")->type_name("D");
    app.add_option("--eps-inf", raw.epsInf, "high-frequency permittivity ε∞ (default 1)")
        ->type_name("X");
    app.add_option("--width", raw.width,
                   "standard deviation of a Gaussian spread of E [eV] (default 0: one relaxation)")
        ->type_name("W");
    app.add_option("--temperature", raw.temperature, "temperature of a frequency scan [K]")
        ->type_name("T");
    app.add_option("--frequency-range", raw.frequencyRange,
                   "frequencies [Hz], spaced evenly in log f")
        ->type_name("LO:HI");
    app.add_option("--frequency", raw.frequency, "frequency of a temperature scan [Hz]")
        ->type_name("F");
    app.add_option("--temperature-range", raw.temperatureRange, "temperatures [K], spaced evenly")
        ->type_name("LO:HI");
    app.add_option("--points", raw.points,
                   "points of the scan, ends included (default " +
                       std::to_string(kDefaultPermittivityPoints) + ")")
        ->type_name("N");
    AddTableJsonCsvOption(app, raw.format);

    // The lambda reads raw by reference, so it checks the values CLI11 has just stored.
    return ParseCommandArguments<PermittivityCommandOptions>(
        app, arguments, kPermittivityUsage, "permittivity",
        [&] { return CheckedPermittivityOptions(raw); });
}

}  // namespace tsc::cli
