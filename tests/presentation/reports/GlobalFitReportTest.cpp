#include "presentation/reports/GlobalFitReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "presentation/messages/CurveReadMessages.h"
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

// A saved fit over several curves: the temperatures start again with each
// curve, and the column `curve` says which rows are whose.
analysis::GlobalFitResult ThreeCurves() {
    analysis::GlobalFitResult result;
    for (const char* name : {"first.csv", "b,\"2\".csv", "first.csv at 2"}) {
        analysis::GlobalCurveResult curve;
        curve.source = name;
        curve.heatingRate_K_per_min = 1 + static_cast<double>(result.curves.size());
        const double c = static_cast<double>(result.curves.size());
        curve.T = {300.25 - c, 301.5, 302.75, 304};
        curve.measured = {1e-12, 3.5e-12 * (c + 1), 2.25e-12, 0.5e-12};
        curve.fitted = curve.residual = curve.measured;
        curve.components = {curve.measured};
        result.curves.push_back(curve);
    }
    return result;
}

// Each curve reads back whole, chosen by its number; and so do its rows cut
// out with the "#" lines and the header, a file of one curve.
TEST(GlobalFitReportTest, EachCurveOfTheCsvReadsBack) {
    const analysis::GlobalFitResult result = ThreeCurves();
    const std::string csv = GlobalFitReportCsv(result, Asked());
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        analysis::CurveReadOptions read;
        read.curve = c + 1;
        const analysis::MeasuredCurve chosen = analysis::ParseMeasuredCurve(csv, "fit.csv", read);
        EXPECT_EQ(result.curves[c].T, chosen.T) << c;
        EXPECT_EQ(result.curves[c].measured, chosen.I) << c;
        EXPECT_EQ(3u, chosen.curves);
        EXPECT_EQ(c + 1, chosen.curve);
    }
    std::string piece;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("#") || line.starts_with("curve,") ||
            line.starts_with("\"b,\"\"2\"\".csv\","))  // as the CSV quotes it
            piece += line + "\n";
    const analysis::MeasuredCurve alone = analysis::ParseMeasuredCurve(piece, "b.csv");
    EXPECT_EQ(result.curves[1].T, alone.T) << piece;
    EXPECT_EQ(result.curves[1].measured, alone.I) << piece;
    EXPECT_EQ(1u, alone.curves);
}

// Without a choice the file is no curve: the refusal says how many it holds
// and how to choose; a choice beyond them is refused too.
TEST(GlobalFitReportTest, ACsvOfSeveralCurvesIsRefusedUnlessOneIsChosen) {
    const std::string csv = GlobalFitReportCsv(ThreeCurves(), Asked());
    const struct {
        std::optional<std::size_t> curve;
        analysis::CurveReadFault fault;
        const char* english;
        const char* japanese;
    } cases[] = {
        {std::nullopt, analysis::CurveReadFault::SeveralCurves,
         "fit.csv: the file holds 3 curves, named in its column 1 \"curve\"; choose one with "
         "--curve N (1 to 3).",
         "「fit.csv」: ファイルに曲線が 3 本あります（1 列目 \"curve\" が曲線の名前）。1 "
         "本を選んでください"},
        {4, analysis::CurveReadFault::NoSuchCurve,
         "fit.csv: there is no curve 4: the file holds 3 curves.",
         "「fit.csv」: ファイルの曲線は 3 本で、4 本目はありません"},
    };
    for (const auto& c : cases) {
        analysis::CurveReadOptions read;
        read.curve = c.curve;
        try {
            analysis::ParseMeasuredCurve(csv, "fit.csv", read);
            ADD_FAILURE() << "read without a fault";
        } catch (const analysis::CurveReadError& error) {
            EXPECT_EQ(c.fault, error.fault());
            EXPECT_EQ(c.english, CurveReadErrorEnglish(error));
            EXPECT_EQ(c.japanese, CurveReadErrorJapanese(error));
        }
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
