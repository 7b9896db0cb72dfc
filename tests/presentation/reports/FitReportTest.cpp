/*
 * Checks the three forms of a fit's report, JSON, CSV and an aligned text table, character by
 * character, along with the number writers they use. SmallResult builds one fit result from the
 * settings of Asked, and each test alters a copy of it. Every report takes the result; JSON and
 * CSV also take the asked settings, whose unset peak count and background read "auto". Further
 * tests read a saved CSV back with the program's own curve reader, feed in file names with quotes
 * and line breaks, and set figures that cannot be worked out.
 */
#include "presentation/reports/FitReport.h"

#include <cstdio>
#include <fstream>
#include <limits>

#include "TestSupport.h"
#include "analysis/reading/MeasuredCurve.h"
#include "presentation/numbers/ReportNumbers.h"

namespace tsc {
namespace {

using namespace analysis;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// JsonNumber writes 0.1 with 17 significant digits but 300 and 1e12 as plain integers, and writes
// null for infinity and NaN, which JSON has no number for. CsvNumber writes 0.1 as "0.1" and keeps
// "inf". SignificantDigits takes an exponent for a value as small as 1.23e-30.
TEST(ReportNumbersTest, PrintsExactRoundings) {
    const struct {
        std::string expected, actual;
    } cases[] = {
        {"0.10000000000000001", JsonNumber(0.1)},
        {"300", JsonNumber(300)},
        {"1000000000000", JsonNumber(1e12)},
        {"1.1885949502198e-20", JsonNumber(1.1885949502198e-20)},
        {"null", JsonNumber(kInf)},
        {"null", JsonNumber(kNaN)},
        {"0.1", CsvNumber(0.1)},
        {"1.5e-20", CsvNumber(1.5e-20)},
        {"inf", CsvNumber(kInf)},
        {"0.0123", SignificantDigits(0.0123456, 3)},
        {"1.23e-30", SignificantDigits(1.23456e-30, 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

// What the user asked for: the peak count and the background left to the fit.
FitSettings Asked() {
    FitSettings asked;
    asked.heatingRate_K_per_min = 5;
    asked.area_mm2 = 3.14;
    // Left unset, the peak count and background read "auto" in the JSON and CSV headers.
    asked.peakCount = std::nullopt;
    asked.background = std::nullopt;
    asked.order = PeakOrder::General;
    // fixE and fixB become the JSON list ["E", "b"] and the CSV line "fixed: E, b".
    asked.fixE = true;
    asked.fixB = true;
    return asked;
}

// Two peaks, the second general, flagged, with an unknown error; a linear
// background, two points, two warnings.
FitResult SmallResult() {
    FitResult result;
    result.source = "runs/curve.csv";
    result.settings = Asked();
    // The result's own settings name two peaks and a linear background, yet the reports still say
    // "auto": their source block follows the asked settings passed beside the result.
    result.settings.peakCount = 2;
    result.settings.background = BackgroundKind::Linear;
    PeakResult first;
    first.E_eV = 1.00012345;
    first.E_eV_stderr = 0.00123;
    first.V_per_s = 1.2345e12;
    first.V_per_s_stderr = 5.6789e9;
    first.N_per_cm2 = 3e10;
    first.N_per_cm2_stderr = 1e8;
    first.correlation_E_V = 0.25;
    first.Tm_K = 301.25;
    first.Im = 1.5e-12;
    // This is a copy of the first peak, so only the lines after it differ. Its general order with
    // b = 1.5 ± 0.25 reads "1.50 ± 0.25" in the table, while the first-order peak's b reads a
    // plain 1.
    PeakResult general = first;
    general.order = PeakOrder::General;
    general.b = 1.5;
    general.b_stderr = 0.25;
    // The NaN error reads "1.00012 ± ?" in the table, at six significant digits, and null in the
    // JSON, as does the NaN correlation.
    general.E_eV_stderr = kNaN;
    general.correlation_E_V = kNaN;
    general.Tm_K = 350.5;
    // These flags fill the Notes column of the table, the "flags" array of the JSON and a "# peak
    // 2:" comment line of the CSV.
    general.flags = {PeakFlag::FrequencyAtUpperBound, PeakFlag::ErrorsUnknown};
    result.peaks = {first, general};
    result.background = {BackgroundKind::Linear, {1e-14, 2e-17}, {1e-16, 3e-19}};
    result.points = 2;
    // These values are chosen to show each report's rounding: the table prints them as "0.0123 %",
    // "0.9999998765" and "1.5e-30", while the JSON gives them at full precision.
    result.fom_percent = 0.0123456;
    result.r_squared = 0.99999987654321;
    result.reduced_chi_squared = 1.5e-30;
    result.converged = true;
    result.iterations = 17;
    result.seconds = 0.00123;
    FitWarning dropped;
    dropped.kind = FitWarning::Kind::PeakDropped;
    dropped.flag = PeakFlag::MaximumOutsideData;
    dropped.Tm_K = 512.25;
    // The dropped peak's temperature goes into the text "A peak at 512.25 K was left out"; the
    // second warning has no figure.
    result.warnings = {dropped, {.kind = FitWarning::Kind::SomeErrorsUnknown}};
    result.T = {300, 301};
    result.measured = {1e-12, 2e-12};
    result.fitted = {1.25e-12, 2.25e-12};
    // There is one component row per peak, each as long as T; they become the CSV columns peak_1
    // and peak_2.
    result.components = {{0.5e-12, 1e-12}, {0.5e-12, 1e-12}};
    result.residual = {-0.25e-12, -0.25e-12};
    return result;
}

// The JSON writes the asked area 3.14 as 3.1400000000000001 and the upper frequency bound, not set
// in Asked, as 1.0000000000000001e+25, where the CSV below writes 3.14 and 1e+25. The first-order
// peak carries b = 1 and an empty flag list.
TEST(FitReportTest, JsonHoldsEveryFigureRoundTrippableAndNullForTheUnknown) {
    EXPECT_EQ(
        "{\n"
        "  \"source\": {\"file\": \"runs/curve.csv\", \"heating_rate_K_per_min\": 5, "
        "\"area_mm2\": 3.1400000000000001, \"order\": \"general\", \"peaks\": \"auto\", "
        "\"background\": \"auto\", \"weights\": \"none\", \"energy_range_eV\": "
        "[0.01, 5], \"frequency_range_per_s\": [1000, 1.0000000000000001e+25], \"fixed\": [\"E\", "
        "\"b\"], "
        "\"program\": \"tscsim " TSCSIM_VERSION
        "\"},\n"
        "  \"peaks\": [\n"
        "    {\"order\": \"first\", \"b\": 1, \"E_eV\": 1.00012345, \"E_eV_stderr\": "
        "0.00123, \"V_per_s\": 1234500000000, \"V_per_s_stderr\": 5678900000, "
        "\"N_per_cm2\": 30000000000, \"N_per_cm2_stderr\": 100000000, \"Tm_K\": 301.25, "
        "\"Im\": 1.5000000000000001e-12, \"flags\": [], \"correlation_E_V\": 0.25},\n"
        "    {\"order\": \"general\", \"b\": 1.5, \"E_eV\": 1.00012345, \"E_eV_stderr\": null, "
        "\"V_per_s\": 1234500000000, \"V_per_s_stderr\": 5678900000, \"N_per_cm2\": "
        "30000000000, \"N_per_cm2_stderr\": 100000000, \"Tm_K\": 350.5, "
        "\"Im\": 1.5000000000000001e-12, \"flags\": [\"V at upper bound\", \"errors unknown\"], "
        "\"correlation_E_V\": null}\n"
        "  ],\n"
        "  \"background\": {\"kind\": \"linear\", \"values\": [1e-14, 2.0000000000000001e-17], "
        "\"stderrs\": [9.9999999999999998e-17, 2.9999999999999999e-19]},\n"
        "  \"points\": 2,\n"
        "  \"fom_percent\": 0.0123456,\n"
        "  \"r_squared\": 0.99999987654320999,\n"
        "  \"reduced_chi_squared\": 1.4999999999999999e-30,\n"
        "  \"converged\": true,\n"
        "  \"iterations\": 17,\n"
        "  \"seconds\": 0.00123,\n"
        "  \"warnings\": [\n"
        "    \"A peak at 512.25 K was left out: maximum outside the data.\",\n"
        "    \"The curve does not determine some of the parameters; their errors are shown as "
        "unknown.\"\n"
        "  ]\n"
        "}\n",
        FitReportJson(SmallResult(), Asked()));
}

// With a distribution of E, each peak's width and its error beside E (null
// where unknown), in the JSON, the table's column σE and a CSV comment line;
// without one, none of them (the JSON above).
TEST(FitReportTest, TheWidthOfADistributionOnlyWithOne) {
    FitResult result = SmallResult();
    result.settings.distribution = analysis::PeakDistribution::Gaussian;
    result.peaks[0].E_width_eV = 0.05;
    result.peaks[0].E_width_eV_stderr = 0.003;
    const std::string json = FitReportJson(result, Asked());
    EXPECT_NE(std::string::npos,
              json.find("\"E_eV_stderr\": 0.00123, \"E_width_eV\": 0.050000000000000003, "
                        "\"E_width_eV_stderr\": 0.0030000000000000001, \"V_per_s\""));
    // The second peak was given no width, so it reads 0 with a null error.
    EXPECT_NE(std::string::npos, json.find("\"E_width_eV\": 0, \"E_width_eV_stderr\": null"));
    EXPECT_NE(std::string::npos, json.find("\"distribution\": \"gaussian\""));
    EXPECT_NE(std::string::npos, FitReportTable(result).find("σE [eV]"));
    EXPECT_NE(std::string::npos,
              FitReportCsv(result, Asked())
                  .find("# peak 1 Gaussian distribution of E: sigma_E = 0.05 ± 0.003 eV"));
    // SmallResult sets no distribution, so neither the table nor the CSV mentions the width.
    const FitResult single = SmallResult();
    EXPECT_EQ(std::string::npos, FitReportTable(single).find("σE"));
    EXPECT_EQ(std::string::npos, FitReportCsv(single, Asked()).find("sigma_E"));
}

// Comment lines come first: the settings, then a "# peak N:" line for a flagged peak only, then
// each warning. The column header and the rows follow, with one column per peak component.
TEST(FitReportTest, CsvSaysWhatItIsOfAboveAColumnPerPeak) {
    EXPECT_EQ(
        "# file: runs/curve.csv\n"
        "# program: tscsim " TSCSIM_VERSION
        "\n"
        "# heating rate: 5 K/min\n"
        "# area: 3.14 mm²\n"
        "# order: general\n"
        "# peaks: auto\n"
        "# background: auto\n"
        "# weights: none\n"
        "# energy range: 0.01 to 5 eV\n"
        "# frequency range: 1000 to 1e+25 1/s\n"
        "# fixed: E, b\n"
        "# peak 2: V at upper bound, errors unknown\n"
        "# warning: A peak at 512.25 K was left out: maximum outside the data.\n"
        "# warning: The curve does not determine some of the parameters; their errors are shown "
        "as unknown.\n"
        "T_K,measured,fitted,peak_1,peak_2,residual\n"
        "300,1e-12,1.25e-12,5e-13,5e-13,-2.5e-13\n"
        "301,2e-12,2.25e-12,1e-12,1e-12,-2.5e-13\n",
        FitReportCsv(SmallResult(), Asked()));
}

// The program's own reader takes a saved CSV back: the "#" lines are comments.
TEST(FitReportTest, CsvReadsBackAsAMeasuredCurve) {
    const std::string path = testing::TempDir() + "fit-report-round-trip.csv";
    std::ofstream(path, std::ios::binary) << FitReportCsv(SmallResult(), Asked());
    CurveReadOptions columns;
    // Column numbers count from 1, picking T_K and measured, as the expectations below confirm.
    columns.columns = std::pair{1, 2};
    const MeasuredCurve curve = ReadMeasuredCurve(path, columns);
    // The file is removed before the checks, so a failing check leaves nothing behind in the temp
    // directory.
    std::remove(path.c_str());
    EXPECT_EQ((std::vector<double>{300, 301}), curve.T);
    EXPECT_EQ((std::vector<double>{1e-12, 2e-12}), curve.I);
}

// A file name is the user's: quotes, backslashes and line breaks stay inside
// their string and their comment.
TEST(FitReportTest, FileNamesCannotBreakTheReports) {
    FitResult result = SmallResult();
    result.source = "a \"b\"\\c\nd.csv";
    EXPECT_NE(std::string::npos,
              FitReportJson(result, Asked()).find(R"({"file": "a \"b\"\\c\u000ad.csv",)"));
    EXPECT_TRUE(FitReportCsv(result, Asked()).starts_with("# file: a \"b\"\\c?d.csv\n# program"));
}

TEST(FitReportTest, TableAlignsTheColumnsAndSaysWhetherTheFitConverged) {
    FitResult result = SmallResult();
    // Each column is padded to its widest entry plus three spaces: "Order" is 5 characters and
    // "general" is 7, so that column is 10 wide. The Notes column appears only because peak 2 has
    // flags.
    EXPECT_EQ(
        "The fit converged after 17 iterations (0.00123 s, 2 points).\n"
        "\n"
        "Peak   Order     b             E [eV]            V [1/s]                "
        "N [1/cm²]             Tm [K]   Im        Notes\n"
        "1      first     1             1.0001 ± 0.0012   1.2345e+12 ± 5.7e+09   "
        "3.000e+10 ± 1.0e+08   301.25   1.5e-12\n"
        "2      general   1.50 ± 0.25   1.00012 ± ?       1.2345e+12 ± 5.7e+09   "
        "3.000e+10 ± 1.0e+08   350.5    1.5e-12   V at upper bound, errors unknown\n"
        "\n"
        "Warning: A peak at 512.25 K was left out: maximum outside the data.\n"
        "Warning: The curve does not determine some of the parameters; their errors are shown "
        "as unknown.\n"
        "\n"
        "Background: linear, A + B·T: A = 1.000e-14 ± 1.0e-16, B = 2.000e-17 ± 3.0e-19\n"
        "FOM: 0.0123 %   R²: 0.9999998765   reduced χ²: 1.5e-30\n",
        FitReportTable(result));
    // Without convergence the table opens with a warning in capitals instead of the converged
    // line.
    result.converged = false;
    EXPECT_TRUE(FitReportTable(result).starts_with(
        "THE FIT DID NOT CONVERGE: the values below are those after 17 iterations"));
    // Without flags there is no column of notes; without warnings no lines of them.
    result.peaks[1].flags.clear();
    result.warnings.clear();
    const std::string plain = FitReportTable(result);
    EXPECT_EQ(std::string::npos, plain.find("Notes"));
    EXPECT_EQ(std::string::npos, plain.find("Warning"));
}

// Figures that cannot be worked out (currents that sum to zero or less, a
// curve without spread) read "undefined", never "nan %"; one iteration is
// singular.
TEST(FitReportTest, TableSaysWhichFiguresAreUndefined) {
    FitResult result = SmallResult();
    result.iterations = 1;
    result.fom_percent = std::numeric_limits<double>::quiet_NaN();
    // A negative NaN checks that no sign is written before "undefined".
    result.r_squared = -std::numeric_limits<double>::quiet_NaN();
    result.reduced_chi_squared = std::numeric_limits<double>::infinity();
    const std::string table = FitReportTable(result);
    EXPECT_TRUE(table.starts_with("The fit converged after 1 iteration (")) << table;
    EXPECT_TRUE(table.ends_with("FOM: undefined   R²: undefined   reduced χ²: undefined\n"))
        << table;
    // The JSON writes null for the same three figures.
    const std::string json = FitReportJson(result, result.settings);
    EXPECT_NE(std::string::npos, json.find("\"fom_percent\": null,\n  \"r_squared\": null,\n  "
                                           "\"reduced_chi_squared\": null"))
        << json;
}

}  // namespace
}  // namespace tsc
