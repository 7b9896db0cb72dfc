/*
 * Tests the number formatting behind fit reports and the three reports built from one FitResult:
 * JSON, CSV and an aligned text table. ReportNumbersTest pins the exact strings of JsonNumber,
 * CsvNumber, SignificantDigits and ValueWithError, case by case. SmallResult builds a two-peak
 * result with a linear background and one unknown error, and each FitReportTest compares a whole
 * report against it character for character, so any change of layout, rounding or column order
 * fails here.
 */
#include "analysis/FitReport.h"

#include <limits>

#include "TestSupport.h"
#include "analysis/ReportNumbers.h"

namespace tsc::analysis {
namespace {

// NaN marks an unknown figure: JSON writes it as null, the table as "?".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// In ValueWithError the error keeps two significant digits and the value is rounded to the error's
// last place: 1.00012345 ± 0.00123 gives error 0.0012, last place 1e-4, value 1.0001; 417.5 ± 12
// gives 418 ± 12. A zero error reads "(fixed)", and a NaN error leaves the value at six
// significant digits with "?".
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
        {"1.0001 ± 0.0012", ValueWithError(1.00012345, 0.00123)},
        {"1.2345e+12 ± 5.7e+09", ValueWithError(1.2345e12, 5.6789e9)},
        {"418 ± 12", ValueWithError(417.5, 12)},
        // 0.0995 is just above its decimal, so the error shows as 0.10: two decimals.
        {"0.54 ± 0.10", ValueWithError(0.5432, 0.0995)},
        // Rounding the value up to the next power of ten keeps the error's last place.
        {"9.99996e+12 ± 5.6e+08", ValueWithError(9.99996e12, 5.6e8)},
        {"1.0000e+13 ± 5.6e+08", ValueWithError(9.999996e12, 5.6e8)},
        {"2e+12 ± 5.0e+13", ValueWithError(2.2e12, 5e13)},  // error beyond the value
        {"-1.500e-20 ± 2.0e-22", ValueWithError(-1.5e-20, 2e-22)},
        {"0.5 (fixed)", ValueWithError(0.5, 0)},
        {"1.23457e+12 ± ?", ValueWithError(1.23456789e12, kNaN)},
    };
    // EXPECT_EQ rather than ASSERT, so every mismatching case is reported in one run.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

// Two peaks, one with an unknown error, a linear background, two points.
FitResult SmallResult() {
    FitResult result;
    PeakResult first;
    first.E_eV = 1.00012345;
    first.E_eV_stderr = 0.00123;
    first.V_per_s = 1.2345e12;
    first.V_per_s_stderr = 5.6789e9;
    first.N_per_cm2 = 3e10;
    first.N_per_cm2_stderr = 1e8;
    first.Tm_K = 301.25;
    first.Im = 1.5e-12;
    // The second peak copies the first and changes only its order, b, its E error and Tm, so the
    // two table rows differ in just those columns.
    PeakResult general = first;
    general.order = PeakOrder::General;
    general.b = 1.5;
    general.b_stderr = 0.25;
    // An unknown E error, expected as null in the JSON and as "1.00012 ± ?" in the table.
    general.E_eV_stderr = kNaN;
    general.Tm_K = 350.5;
    result.peaks = {first, general};
    // Kind, then coefficient values A and B, then their standard errors, in that order.
    result.background = {BackgroundKind::Linear, {1e-14, 2e-17}, {1e-16, 3e-19}};
    result.points = 2;
    result.fom_percent = 0.0123456;
    // Many digits, so the JSON shows the round-trip form 0.99999987654320999 while the table cuts
    // it to 0.9999998765.
    result.r_squared = 0.99999987654321;
    result.reduced_chi_squared = 1.5e-30;
    result.converged = true;
    result.iterations = 17;
    result.seconds = 0.00123;
    result.T = {300, 301};
    result.measured = {1e-12, 2e-12};
    result.fitted = {1.25e-12, 2.25e-12};
    // One vector per peak, each as long as T; they become the peak_1 and peak_2 columns of the
    // CSV.
    result.components = {{0.5e-12, 1e-12}, {0.5e-12, 1e-12}};
    result.residual = {-0.25e-12, -0.25e-12};
    return result;
}

// The first-order peak is still written with "b": 1, and integral doubles such as 1234500000000
// appear without an exponent.
TEST(FitReportTest, JsonHoldsEveryFigureRoundTrippableAndNullForTheUnknown) {
    EXPECT_EQ(
        "{\n"
        "  \"peaks\": [\n"
        "    {\"order\": \"first\", \"b\": 1, \"E_eV\": 1.00012345, \"E_eV_stderr\": "
        "0.00123, \"V_per_s\": 1234500000000, \"V_per_s_stderr\": 5678900000, "
        "\"N_per_cm2\": 30000000000, \"N_per_cm2_stderr\": 100000000, \"Tm_K\": 301.25, "
        "\"Im\": 1.5000000000000001e-12},\n"
        "    {\"order\": \"general\", \"b\": 1.5, \"E_eV\": 1.00012345, \"E_eV_stderr\": null, "
        "\"V_per_s\": 1234500000000, \"V_per_s_stderr\": 5678900000, \"N_per_cm2\": "
        "30000000000, \"N_per_cm2_stderr\": 100000000, \"Tm_K\": 350.5, "
        "\"Im\": 1.5000000000000001e-12}\n"
        "  ],\n"
        "  \"background\": {\"kind\": \"linear\", \"values\": [1e-14, 2.0000000000000001e-17], "
        "\"stderrs\": [9.9999999999999998e-17, 2.9999999999999999e-19]},\n"
        "  \"points\": 2,\n"
        "  \"fom_percent\": 0.0123456,\n"
        "  \"r_squared\": 0.99999987654320999,\n"
        "  \"reduced_chi_squared\": 1.4999999999999999e-30,\n"
        "  \"converged\": true,\n"
        "  \"iterations\": 17,\n"
        "  \"seconds\": 0.00123\n"
        "}\n",
        FitReportJson(SmallResult()));
}

// One row per temperature in the order T, measured, fitted, each peak, residual, in the CSV's
// shortest number form.
TEST(FitReportTest, CsvHasAColumnPerPeak) {
    EXPECT_EQ(
        "T_K,measured,fitted,peak_1,peak_2,residual\n"
        "300,1e-12,1.25e-12,5e-13,5e-13,-2.5e-13\n"
        "301,2e-12,2.25e-12,1e-12,1e-12,-2.5e-13\n",
        FitReportCsv(SmallResult()));
}

// The general-order row shows b with its error (1.50 ± 0.25), whereas the first-order row shows a
// bare 1.
TEST(FitReportTest, TableAlignsTheColumnsAndSaysWhetherTheFitConverged) {
    FitResult result = SmallResult();
    EXPECT_EQ(
        "The fit converged after 17 iterations (0.00123 s, 2 points).\n"
        "\n"
        "Peak   Order     b             E [eV]            V [1/s]                "
        "N [1/cm²]             Tm [K]   Im\n"
        "1      first     1             1.0001 ± 0.0012   1.2345e+12 ± 5.7e+09   "
        "3.000e+10 ± 1.0e+08   301.25   1.5e-12\n"
        "2      general   1.50 ± 0.25   1.00012 ± ?       1.2345e+12 ± 5.7e+09   "
        "3.000e+10 ± 1.0e+08   350.5    1.5e-12\n"
        "\n"
        "Background: linear, A + B·T: A = 1.000e-14 ± 1.0e-16, B = 2.000e-17 ± 3.0e-19\n"
        "FOM: 0.0123 %   R²: 0.9999998765   reduced χ²: 1.5e-30\n",
        FitReportTable(result));
    // Only the convergence flag changes; the first line then warns in capitals and still gives the
    // iteration count.
    result.converged = false;
    EXPECT_TRUE(FitReportTable(result).starts_with(
        "THE FIT DID NOT CONVERGE: the values below are those after 17 iterations"));
}

}  // namespace
}  // namespace tsc::analysis
