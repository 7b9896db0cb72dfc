#include "presentation/reports/GlobalFitReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "presentation/messages/FitMessages.h"

namespace tsc {
namespace {

// A result with what the reports must take care of: a file name with a comma
// and quotes, an error that could not be estimated, one rate for all curves.
analysis::GlobalFitResult AwkwardResult() {
    analysis::GlobalFitResult r;
    r.settings.heatingRate_K_per_min = 2;
    analysis::PeakResult peak;
    peak.E_eV = 0.8;
    peak.E_eV_stderr = std::numeric_limits<double>::quiet_NaN();
    peak.V_per_s = 1e8;
    peak.V_per_s_stderr = 1e6;
    peak.Tm_K = 380;
    peak.flags = {analysis::PeakFlag::ErrorsUnknown};
    r.peaks = {peak};
    for (const char* file : {"a,b \"c\".csv", "plain.csv"}) {
        analysis::GlobalCurveResult curve;
        curve.source = file;
        curve.heatingRate_K_per_min = 2;
        curve.N_per_cm2 = {1e13};
        curve.N_per_cm2_stderr = {1e11};
        curve.Tm_K = {380};
        curve.points = 1;
        curve.T = {300};
        curve.measured = {1.5};
        curve.fitted = {1.25};
        curve.residual = {0.25};
        curve.components = {{1.25}};
        r.curves.push_back(curve);
    }
    r.points = 2;
    r.converged = true;
    return r;
}

// What the user asked for: left to the fit where it may choose.
analysis::FitSettings Asked() {
    analysis::FitSettings asked;
    asked.heatingRate_K_per_min = 2;
    asked.fixV = true;
    return asked;
}

TEST(GlobalFitReportTest, CsvQuotesFileNamesAsFieldsNeedIt) {
    const std::string csv = GlobalFitReportCsv(AwkwardResult(), Asked());
    const std::string rows = csv.substr(csv.find("\ncurve,") + 1);
    EXPECT_EQ(
        "curve,T_K,measured,fitted,peak_1,residual\n"
        "\"a,b \"\"c\"\".csv\",300,1.5,1.25,1.25,0.25\n"
        "plain.csv,300,1.5,1.25,1.25,0.25\n",
        rows);
}

// The settings go with the results, as a single fit's do: files and rates in
// curve order, what was left to the fit as "auto".
TEST(GlobalFitReportTest, CsvAndJsonSayWhatTheyAreTheFitOf) {
    analysis::GlobalFitResult result = AwkwardResult();
    result.curves[1].heatingRate_K_per_min = 5;
    const std::string csv = GlobalFitReportCsv(result, Asked());
    for (const char* line :
         {"# curve 1: a,b \"c\".csv at 2 K/min\n# curve 2: plain.csv at 5 K/min\n# program: "
          "tscsim ",
          "# peaks: auto\n", "# background: auto\n", "# fixed: V\n", "# peak 1: errors unknown\n"})
        EXPECT_NE(std::string::npos, csv.find(line)) << line << "\n" << csv;
    EXPECT_TRUE(csv.starts_with("# curve 1: ")) << csv;

    const std::string json = GlobalFitReportJson(result, Asked());
    EXPECT_TRUE(
        json.starts_with("{\n  \"source\": {\"files\": [\"a,b \\\"c\\\".csv\", "
                         "\"plain.csv\"], \"heating_rates_K_per_min\": [2, 5], "
                         "\"area_mm2\": 1, \"order\": \"first\", \"peaks\": \"auto\", "))
        << json;
    EXPECT_NE(std::string::npos, json.find("\"fixed\": [\"V\"], \"program\": \"tscsim ")) << json;
}

// Each curve's rows, cut out by the column `curve` with the "#" lines and the
// header, read back as that curve: the temperatures start again with each.
TEST(GlobalFitReportTest, EachCurveOfTheCsvReadsBack) {
    analysis::GlobalFitResult result;
    const std::vector<std::string> names = {"first.csv", "b,\"2\".csv"};
    for (std::size_t c = 0; c < names.size(); ++c) {
        analysis::GlobalCurveResult curve;
        curve.source = names[c];
        curve.heatingRate_K_per_min = 1 + c;
        curve.T = {300.25, 301.5, 302.75, 304};
        curve.measured = {1e-12, 3.5e-12 * (c + 1), 2.25e-12, 0.5e-12};
        curve.fitted = curve.residual = curve.measured;
        curve.components = {curve.measured};
        result.curves.push_back(curve);
    }
    const std::string csv = GlobalFitReportCsv(result, Asked());

    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string field =
            c == 0 ? names[c] + "," : "\"b,\"\"2\"\".csv\",";  // as the CSV quotes it
        std::string piece;
        std::istringstream lines(csv);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("#") || line.starts_with("curve,") || line.starts_with(field))
                piece += line + "\n";
        analysis::CurveReadOptions read;
        read.columns = {{2, 3}};
        const analysis::MeasuredCurve curve = analysis::ParseMeasuredCurve(piece, names[c], read);
        EXPECT_EQ(result.curves[c].T, curve.T) << piece;
        EXPECT_EQ(result.curves[c].measured, curve.I) << piece;
    }
}

TEST(GlobalFitReportTest, JsonEscapesNamesAndWritesNullForTheUnknown) {
    const std::string json = GlobalFitReportJson(AwkwardResult(), Asked());
    for (const char* part : {"\"file\": \"a,b \\\"c\\\".csv\"", "\"E_eV_stderr\": null",
                             "\"flags\": [\"errors unknown\"]", "\"heating_rate_method\": null,",
                             "\"warnings\": []\n}\n"})
        EXPECT_NE(std::string::npos, json.find(part)) << part << "\n" << json;
}

TEST(GlobalFitReportTest, TableMarksTheUnknownErrorAndLeavesOutTheMethodWithoutRates) {
    const std::string table = GlobalFitReportTable(AwkwardResult());
    EXPECT_NE(std::string::npos, table.find("0.8 ± ?")) << table;
    EXPECT_EQ(std::string::npos, table.find("Heating-rate method")) << table;
}

// Falling maxima give the cross-check E ≤ 0 and no V: "?" and null, never a
// negative frequency factor; a flag names the curve it was found on, and the
// R² over all curves stands beside the FOM.
TEST(GlobalFitReportTest, FallingMaximaGiveNoVAndFlagsNameTheirCurve) {
    analysis::GlobalFitResult r = AwkwardResult();
    r.r_squared = 0.97;
    analysis::HeatingRateResult rates;
    analysis::HeatingRatePeak line;
    line.E_eV = -12.2;
    line.E_eV_stderr = std::numeric_limits<double>::quiet_NaN();
    line.V_per_s = -3e-155;
    line.V_per_s_stderr = std::numeric_limits<double>::quiet_NaN();
    rates.peaks = {line};
    r.heatingRateMethod = rates;
    r.warnings = {{.kind = analysis::FitWarning::Kind::PeakFlagged,
                   .flag = analysis::PeakFlag::NegligibleHeight,
                   .peak = 1,
                   .Tm_K = 380,
                   .curves = {1}}};
    const std::string table = GlobalFitReportTable(r);
    EXPECT_EQ(std::string::npos, table.find("e-155")) << table;
    EXPECT_NE(std::string::npos, table.find("R²: 0.97   reduced χ²")) << table;
    EXPECT_NE(std::string::npos,
              table.find("Warning: Peak 1 (380 K) is doubtful: negligible height (on plain.csv)."))
        << table;
    const std::string json = GlobalFitReportJson(r, Asked());
    EXPECT_NE(std::string::npos, json.find("\"V_per_s\": null, \"V_per_s_stderr\": null}")) << json;
}

}  // namespace
}  // namespace tsc
