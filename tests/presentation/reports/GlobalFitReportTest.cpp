#include "presentation/reports/GlobalFitReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace tsc
