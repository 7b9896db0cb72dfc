#include "presentation/reports/GlobalFitReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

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

TEST(GlobalFitReportTest, CsvQuotesFileNamesAsFieldsNeedIt) {
    EXPECT_EQ(
        "curve,T_K,measured,fitted,peak_1,residual\n"
        "\"a,b \"\"c\"\".csv\",300,1.5,1.25,1.25,0.25\n"
        "plain.csv,300,1.5,1.25,1.25,0.25\n",
        GlobalFitReportCsv(AwkwardResult()));
}

TEST(GlobalFitReportTest, JsonEscapesNamesAndWritesNullForTheUnknown) {
    const std::string json = GlobalFitReportJson(AwkwardResult());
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

TEST(GlobalFitReportTest, ErrorsNameTheFile) {
    analysis::GlobalFitError error(analysis::GlobalFitError::Kind::CurveNotFittable);
    error.curve = 1;
    analysis::FitError cause(analysis::FitError::Kind::NoPositiveCurrent);
    error.cause = cause;
    EXPECT_EQ("b.csv: " + FitErrorEnglish(cause), GlobalFitErrorEnglish(error, {"a.csv", "b.csv"}));
}

// The window's sentences: the same facts, none ending in a full stop (the error
// box adds its own), and the curve that cannot be fitted named with its cause.
TEST(GlobalFitReportTest, JapaneseErrorsCarryTheFactsWithoutAFullStop) {
    using Kind = analysis::GlobalFitError::Kind;
    const std::vector<std::string> files = {"a.csv", "b.csv", "c.csv"};
    const auto error = [](Kind kind, std::size_t count, std::size_t curves) {
        analysis::GlobalFitError e(kind);
        e.count = count;
        e.curves = curves;
        return e;
    };
    const struct {
        analysis::GlobalFitError error;
        std::string fact;
    } cases[] = {
        {error(Kind::TooFewCurves, 1, 1), "(1 本)"},
        {error(Kind::RatesDoNotMatchCurves, 2, 3), "ファイル 3 個に対して昇温速度が 2 個"},
        {error(Kind::StartsNotAccepted, 0, 3), "開始値"},
        {error(Kind::CurveNotFittable, 0, 3), "「a.csv」"},
        {error(Kind::NoPeakFound, 0, 3), "ピーク"},
    };
    const std::string fullStop = "。";
    for (const auto& c : cases) {
        const std::string sentence = GlobalFitErrorJapanese(c.error, files);
        SCOPED_TRACE(sentence);
        EXPECT_NE(std::string::npos, sentence.find(c.fact));
        ASSERT_GE(sentence.size(), fullStop.size());
        EXPECT_NE(fullStop, sentence.substr(sentence.size() - fullStop.size()));
    }

    analysis::GlobalFitError notFittable(Kind::CurveNotFittable);
    notFittable.curve = 1;
    const analysis::FitError cause(analysis::FitError::Kind::NoPositiveCurrent);
    notFittable.cause = cause;
    EXPECT_EQ("「b.csv」: " + FitErrorJapanese(cause), GlobalFitErrorJapanese(notFittable, files));
}

}  // namespace
}  // namespace tsc
