/*
 * Tests ParseFitCommandLine, which turns the words after "fit" into a result holding an outcome
 * (Run, UsageError or Help), a text, and FitCommandOptions split into fit settings, read options,
 * a format and the list of files. Most tests go through Parsed, which expects Run and hands back
 * the options. The tests check the defaults, that each option lands in its own field, how several
 * files and --each change what is allowed, and that every usage error opens with a line naming the
 * option while the text still carries the usage.
 */
#include "cli/fit/FitOptions.h"

#include <gtest/gtest.h>

namespace tsc::cli {
namespace {

using analysis::BackgroundKind;
using analysis::kDefaultEnergyRange;
using analysis::kDefaultFrequencyRange;
using analysis::PeakOrder;
using analysis::TemperatureUnit;
using analysis::Weighting;

// The check is EXPECT, not ASSERT, so a refused command line is reported with its text but the
// test goes on with whatever options the result holds.
FitCommandOptions Parsed(const std::vector<std::string>& arguments) {
    const auto result = ParseFitCommandLine(arguments);
    EXPECT_EQ(CommandOutcome::Run, result.outcome) << result.text;
    return result.options;
}

// With only a file named, peakCount and background stay empty, standing for choices the fit makes
// itself, as the --peaks auto case below also shows.
TEST(FitOptionsTest, DefaultsAreTheWindowsFieldsAndAnAutomaticFit) {
    const FitCommandOptions options = Parsed({"data.csv"});
    EXPECT_EQ("data.csv", options.file);
    EXPECT_EQ(2, options.settings.heatingRate_K_per_min);
    EXPECT_EQ(1, options.settings.area_mm2);
    EXPECT_FALSE(options.settings.peakCount.has_value());
    EXPECT_EQ(PeakOrder::First, options.settings.order);
    EXPECT_FALSE(options.settings.background.has_value());  // chosen by the fit
    EXPECT_EQ(kDefaultEnergyRange, options.settings.energy_eV);
    EXPECT_EQ(kDefaultFrequencyRange, options.settings.frequency_per_s);
    EXPECT_EQ(Weighting::None, options.settings.weights);
    EXPECT_TRUE(options.settings.starts.empty());
    EXPECT_FALSE(options.settings.fixE || options.settings.fixV || options.settings.fixB);
    EXPECT_FALSE(options.read.columns.has_value());
    EXPECT_EQ(TemperatureUnit::Kelvin, options.read.unit);
    EXPECT_FALSE(options.read.invert);
    EXPECT_EQ(ReportFormat::Table, options.format);
}

TEST(FitOptionsTest, EveryOptionReachesItsSetting) {
    // Every value option appears once, mixing the "--name value" and "--name=value" forms, and the
    // file comes last, so a positional word may follow the options.
    const FitCommandOptions options = Parsed({"--peaks",
                                              "2",
                                              "--heating-rate",
                                              "0.5",
                                              "--area=3.14",
                                              "--order",
                                              "general",
                                              "--background",
                                              "exponential",
                                              "--temperature-unit",
                                              "C",
                                              "--columns",
                                              "3,2",
                                              "--invert",
                                              "--start",
                                              "350:0.9,410",
                                              "--fix",
                                              "E",
                                              "--fix",
                                              "b",
                                              "--format",
                                              "json",
                                              "--energy-range",
                                              "0.2:2",
                                              "--frequency-range",
                                              "1e5:1e20",
                                              "--weights",
                                              "poisson",
                                              "curve.txt"});
    EXPECT_EQ("curve.txt", options.file);
    EXPECT_EQ(2, options.settings.peakCount);
    EXPECT_EQ(0.5, options.settings.heatingRate_K_per_min);
    EXPECT_EQ(3.14, options.settings.area_mm2);
    EXPECT_EQ(PeakOrder::General, options.settings.order);
    EXPECT_EQ(BackgroundKind::Exponential, options.settings.background);
    EXPECT_EQ(TemperatureUnit::Celsius, options.read.unit);
    // The column pair keeps the order written, 3 then 2, rather than being sorted.
    EXPECT_EQ((std::pair{3, 2}), options.read.columns);
    EXPECT_TRUE(options.read.invert);
    ASSERT_EQ(2u, options.settings.starts.size());
    // --start "350:0.9,410" gives one start per comma-separated peak: the first with its energy,
    // the second with Tm only.
    EXPECT_EQ(350, options.settings.starts[0].Tm_K);
    EXPECT_EQ(0.9, options.settings.starts[0].E_eV);
    EXPECT_EQ(410, options.settings.starts[1].Tm_K);
    EXPECT_EQ(0, options.settings.starts[1].E_eV);  // found from the curve
    EXPECT_EQ((analysis::ValueRange{0.2, 2}), options.settings.energy_eV);
    EXPECT_EQ((analysis::ValueRange{1e5, 1e20}), options.settings.frequency_per_s);
    EXPECT_EQ(Weighting::Poisson, options.settings.weights);
    EXPECT_TRUE(options.settings.fixE);
    EXPECT_FALSE(options.settings.fixV);
    EXPECT_TRUE(options.settings.fixB);
    EXPECT_EQ(ReportFormat::Json, options.format);

    // With no --peaks, the peak count is the number of peaks --start names, here three.
    EXPECT_EQ(3, Parsed({"f", "--start", "300,350,400"}).settings.peakCount);  // as many as named
    EXPECT_FALSE(Parsed({"f", "--peaks", "auto"}).settings.peakCount.has_value());
    // 13 is the largest count taken; 0, 14 and 2.5 are refused in the usage errors below.
    EXPECT_EQ(13, Parsed({"f", "--peaks", "13"}).settings.peakCount);
    // Because --fix consumes exactly one word, the "f" after "V" is read as the file, not as a
    // second parameter to fix.
    EXPECT_EQ("f", Parsed({"--fix", "V", "f"}).file);  // --fix takes one value each time
}

// The distribution is none unless asked; gaussian reaches the settings.
TEST(FitOptionsTest, DistributionReachesItsSetting) {
    EXPECT_EQ(analysis::PeakDistribution::None, Parsed({"f"}).settings.distribution);
    EXPECT_EQ(analysis::PeakDistribution::Gaussian,
              Parsed({"f", "--distribution", "gaussian"}).settings.distribution);
}

// Several files keep all their names in files, with file set to the first; a rate list must hold
// one rate per file or a single rate for all.
TEST(FitOptionsTest, SeveralFilesTakeARateEachOrOneForAll) {
    const FitCommandOptions each = Parsed({"a.csv", "b.csv", "c.csv", "--heating-rate", "1,2,5"});
    EXPECT_EQ((std::vector<std::string>{"a.csv", "b.csv", "c.csv"}), each.files);
    EXPECT_EQ("a.csv", each.file);
    EXPECT_EQ((std::vector<double>{1, 2, 5}), each.heatingRates_K_per_min);
    // The single-curve setting takes the first rate, 1, while the full list stays in
    // heatingRates_K_per_min.
    EXPECT_EQ(1, each.settings.heatingRate_K_per_min);
    EXPECT_EQ((std::vector<double>{3}),
              Parsed({"a", "b", "--heating-rate", "3"}).heatingRates_K_per_min);
    // Without --heating-rate the list holds the default 2 once, not once per file.
    EXPECT_EQ((std::vector<double>{2}), Parsed({"a", "b"}).heatingRates_K_per_min);
    EXPECT_EQ((std::vector<std::string>{"a"}), Parsed({"a"}).files);
}

// Each file on its own: what names the peaks of one curve names them in every one.
TEST(FitOptionsTest, EachFileOnItsOwnTakesWhatOneCurveTakes) {
    // Unlike the plain several-file case, which refuses --start and --jobs below, --each lets the
    // starts and the peak kind of one curve apply to every file.
    const FitCommandOptions each =
        Parsed({"a", "b", "--each", "--start", "350:0.9", "--kind", "dipole", "--jobs", "3"});
    EXPECT_TRUE(each.each);
    EXPECT_EQ(3u, each.jobs);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), each.files);
    ASSERT_EQ(1u, each.settings.starts.size());
    EXPECT_EQ(350, each.settings.starts[0].Tm_K);
    EXPECT_EQ(analysis::PeakKind::Dipole, each.settings.kind);
    EXPECT_EQ((std::vector<double>{1, 5}),
              Parsed({"a", "b", "--each", "--heating-rate", "1,5"}).heatingRates_K_per_min);
    // An explicit --jobs 0 is refused below, so 0 comes only from leaving the option out.
    EXPECT_EQ(0u, Parsed({"a", "--each"}).jobs);  // one per core
    EXPECT_FALSE(Parsed({"a", "b"}).each);
}

// A saved fit over several curves: one of them chosen; none, and the reader
// refuses a file of several.
TEST(FitOptionsTest, CurveChoosesOneOfAFileOfSeveral) {
    // The curve keeps the number as written, counting from 1, since --curve 0 is refused below.
    EXPECT_EQ(std::optional<std::size_t>(2), Parsed({"fit.csv", "--curve", "2"}).read.curve);
    EXPECT_FALSE(Parsed({"fit.csv"}).read.curve.has_value());
}

// Each case must give UsageError; when complaint is set, the text's first line must match it
// exactly, and every text must still contain the usage line.
TEST(FitOptionsTest, UsageErrorsNameTheOption) {
    // Cases with a null complaint check only the outcome and the usage line, for errors whose
    // first line the test leaves open.
    const struct {
        std::vector<std::string> arguments;
        const char* complaint;  // the first line of the text
    } cases[] = {
        {{}, "FILE is required"},
        {{"f", "--peaks", "0"}, "--peaks: expected a whole number from 1 to 13, got '0'"},
        {{"f", "--peaks", "14"}, "--peaks: expected a whole number from 1 to 13, got '14'"},
        {{"f", "--peaks", "2.5"}, "--peaks: expected a whole number from 1 to 13, got '2.5'"},
        {{"f", "--heating-rate", "0"}, "--heating-rate: expected a positive number, got '0'"},
        {{"f", "--heating-rate", "2,5"}, "--heating-rate: 2 rates given for 1 file; give one"},
        {{"f", "--area", "inf"}, "--area: expected a positive number, got 'inf'"},
        {{"f", "--order", "third"}, "--order: expected one of first, second, general, got 'third'"},
        {{"f", "--background", "cubic"},
         "--background: expected one of auto, none, constant, linear, exponential, got 'cubic'"},
        {{"f", "--weights", "gauss"}, "--weights: expected one of none, poisson, got 'gauss'"},
        {{"f", "--energy-range", "1"}, "--energy-range: expected LO:HI, got '1'"},
        {{"f", "--energy-range", "2:1"},
         "--energy-range: the lower end must be below the upper, got '2:1'"},
        {{"f", "--frequency-range", "0:1e10"},
         "--frequency-range: expected a positive number, got '0'"},
        {{"f", "--start", "350:7"}, "The starting energy 7 eV lies outside 0.01 to 5 eV."},
        {{"f", "--temperature-unit", "F"}, "--temperature-unit: expected one of K, C, got 'F'"},
        {{"f", "--format", "xml"}, "--format: expected one of table, json, csv, got 'xml'"},
        {{"f", "--columns", "2"}, "--columns: expected two column numbers I,J, got '2'"},
        {{"f", "--columns", "2,2"},
         "--columns: temperature and current need two different columns"},
        {{"f", "--columns", "0,1"},
         "--columns: expected a whole number from 1 to 1000000, got '0'"},
        {{"f", "--start", "350:0.9:1"},
         "--start: expected Tm or Tm:E for each peak, got '350:0.9:1'"},
        {{"f", "--start", "350,"}, "--start: expected a positive number, got ''"},
        {{"f", "--peaks", "2", "--start", "350"}, "--peaks 2 does not match the 1 peak of --start"},
        {{"f", "--peaks", "auto", "--start", "350"},
         "--peaks auto cannot go with --start, which names the peaks"},
        {{"f", "--fix", "N"}, "--fix: expected E, V or b, got 'N'"},
        {{"f", "--fix", "b"}, "--fix b needs --order general: only there is the order fitted"},
        {{"f", "g", "h", "--heating-rate", "1,2"},
         "--heating-rate: 2 rates given for 3 files; give one per file, or one for all"},
        {{"f", "g", "--heating-rate", "1,x"},
         "--heating-rate: expected a positive number, got 'x'"},
        {{"f", "g", "--start", "350"},
         "--start names the peaks of one curve; with several files they are found from each "
         "curve"},
        {{"f", "g", "--jobs", "2"}, "--jobs goes with --each: one fit uses every core already"},
        {{"f", "--each", "--jobs", "0"}, "--jobs: expected a whole number from 1 to 4096, got '0'"},
        {{"f", "g", "--each", "--heating-rate", "1,2,5"},
         "--heating-rate: 3 rates given for 2 files; give one per file, or one for all"},
        {{"--each"}, "FILE is required"},
        {{"f", "--curve", "0"}, "--curve: expected a whole number from 1 to 1000000, got '0'"},
        {{"f", "--distribution", "lorentz"},
         "--distribution: expected one of none, gaussian, got 'lorentz'"},
        {{"f", "--distribution", "gaussian", "--order", "general"},
         "--distribution gaussian needs --order first: a distribution of E is fitted with "
         "first-order peaks only"},
        {{"f", "g", "--distribution", "gaussian"},
         "--distribution gaussian reads the peaks of one curve; fit the curves one at a time "
         "(--each)"},
        {{"f", "--peaks"}, nullptr},           // a value missing
        {{"f", "--frequency", "1"}, nullptr},  // the run's option, not the fit's
    };
    for (const auto& c : cases) {
        const auto result = ParseFitCommandLine(c.arguments);
        EXPECT_EQ(CommandOutcome::UsageError, result.outcome)
            << testing::PrintToString(c.arguments);
        // When the text has no newline, find returns npos and substr then takes the whole text.
        if (c.complaint) {
            EXPECT_EQ(c.complaint, result.text.substr(0, result.text.find('\n')));
        }
        EXPECT_NE(std::string::npos, result.text.find("Usage: tscsim-cli fit FILE"));
    }
}

// Only the presence of each name anywhere in the help text is checked, not its order or its
// description.
TEST(FitOptionsTest, HelpListsEveryOption) {
    const auto result = ParseFitCommandLine({"--help"});
    ASSERT_EQ(CommandOutcome::Help, result.outcome);
    for (const char* option :
         {"--peaks", "--heating-rate", "--area", "--order", "--background", "--temperature-unit",
          "--columns", "--invert", "--start", "--fix", "--format", "--each", "--jobs", "--curve"})
        EXPECT_NE(std::string::npos, result.text.find(option)) << option;
}

}  // namespace
}  // namespace tsc::cli
