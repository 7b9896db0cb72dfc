/*
 * Tests that the heating-rate, initial-rise and peak-shape report writers turn analysis results
 * into JSON, text tables and CSV. The TwoCurves fixture is shared by the heating-rate tests, and
 * each test checks substrings of the output. Across the tests, a NaN value comes out as null in
 * JSON and as "?" in tables.
 */
#include "presentation/reports/MethodReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tsc::analysis {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A substring check lets each test pin one piece of output without depending on the rest of the
// layout.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One peak seen at 2 and 5 K/min. With only two points its errors are NaN, and the TwoRatesOnly
// warning is attached.
HeatingRateResult TwoCurves() {
    HeatingRateResult r;
    r.heatingRates_K_per_min = {2, 5};
    HeatingRatePeak p;
    p.Tm_K = {400.5, 410};
    p.x_per_eV = {28.9, 28.2};
    p.y = {15.2, 14.5};
    p.E_eV = 1;
    p.E_eV_stderr = kNaN;
    p.V_per_s = 1e12;
    p.V_per_s_stderr = kNaN;
    p.V_error_factor = kNaN;
    r.peaks = {p};
    r.warnings = {{HeatingRateWarningKind::TwoRatesOnly}};
    return r;
}

TEST(MethodReports, HeatingRateJsonHasTheKeysAndNullForUnknowns) {
    const std::string json = HeatingRateReportJson(TwoCurves());
    EXPECT_TRUE(Has(json, "\"heating_rates_K_per_min\": [2, 5]")) << json;
    // V_per_s of 1e12 is expected as the plain integer 1000000000000, not in exponent form.
    EXPECT_TRUE(Has(json,
                    "{\"Tm_K\": [400.5, 410], \"E_eV\": 1, \"E_eV_stderr\": null, "
                    "\"V_per_s\": 1000000000000, \"V_per_s_stderr\": null"))
        << json;
    EXPECT_TRUE(Has(json, "\"warnings\": [\"Only two curves: ")) << json;
}

TEST(MethodReports, HeatingRateTableAndCsv) {
    const std::string table = HeatingRateReportTable(TwoCurves(), {"a.csv", "b.csv"});
    EXPECT_TRUE(Has(table, "1 ± ?")) << table;
    EXPECT_TRUE(Has(table, "a.csv")) << table;
    EXPECT_TRUE(Has(table, "Warning: Only two curves")) << table;
    // CSV quoting: a curve name holding a comma and quotes is wrapped in quotes with each inner
    // quote doubled, so b,"2".csv becomes "b,""2"".csv".
    EXPECT_EQ(
        "peak,curve,heating_rate_K_per_min,Tm_K,inverse_kTm_per_eV,ln_Tm2_over_beta\n"
        "1,a.csv,2,400.5,28.9,15.2\n"
        "1,\"b,\"\"2\"\".csv\",5,410,28.2,14.5\n",
        HeatingRateReportCsv(TwoCurves(), {"a.csv", "b,\"2\".csv"}));
}

// Maxima that fall with the rate give E ≤ 0 and no frequency factor: V is
// unknown, never "-0 (fixed)" as if the user had held it.
TEST(MethodReports, FallingMaximaGiveNoFrequencyFactor) {
    HeatingRateResult r = TwoCurves();
    r.peaks[0].E_eV = -169;
    r.peaks[0].E_eV_stderr = 80;
    // -0.0 with stderr 0 and error factor 1 would read like a held value. The table must print "?"
    // and the JSON must print null for all three.
    r.peaks[0].V_per_s = -0.0;
    r.peaks[0].V_per_s_stderr = 0;
    r.peaks[0].V_error_factor = 1;
    r.warnings = {{HeatingRateWarningKind::MaximaFallWithRate, 0}};
    const std::string table = HeatingRateReportTable(r, {"a.csv", "b.csv"});
    EXPECT_FALSE(Has(table, "fixed")) << table;
    // The column spacing is part of the expected text, so changing the table widths breaks this
    // check.
    EXPECT_TRUE(Has(table, "1      -169 ± 80   ?         ?")) << table;
    EXPECT_TRUE(Has(HeatingRateReportJson(r),
                    "\"V_per_s\": null, \"V_per_s_stderr\": null, \"V_error_factor\": null"))
        << HeatingRateReportJson(r);
}

TEST(MethodReports, InitialRiseJson) {
    InitialRiseResult r;
    r.Tm_K = 420;
    r.E_eV = 1.01;
    r.E_eV_stderr = 0.002;
    r.T_from_K = 350;
    r.T_to_K = 380;
    r.points = 31;
    r.cuts = {{0.05, 1.02, 0.003, 20}, {0.1, kNaN, kNaN, 2}};
    r.warnings = {{.kind = InitialRiseWarningKind::TooFewPoints, .points = 3}};
    // Numbers are printed with 17 significant digits. So the 0.15 limit appears as
    // 0.14999999999999999 and the 0.1 cut as 0.10000000000000001.
    const std::string json = InitialRiseReportJson(r, 0.15);
    for (const char* key :
         {"\"Tm_K\": 420", "\"E_eV\": 1.01", "\"E_eV_stderr\": 0.002", "\"T_from_K\": 350",
          "\"T_to_K\": 380", "\"points\": 31", "\"up_to\": 0.14999999999999999",
          "{\"up_to\": 0.10000000000000001, \"E_eV\": null, \"E_eV_stderr\": "
          "null, \"points\": 2}",
          "\"warnings\": [\"Only 3 points lie"})
        EXPECT_TRUE(Has(json, key)) << key << "\n" << json;
}

TEST(MethodReports, PeakShapeJsonAndTable) {
    PeakShapeResult r;
    r.Tm_K = 420;
    r.T1_K = 400;
    r.T2_K = kNaN;
    r.E_tau_eV = 1;
    r.E_delta_eV = r.E_omega_eV = r.mu_g = r.b = kNaN;
    r.warnings = {
        {.kind = PeakShapeWarningKind::HalfMaximumNotReached, .side = PeakSide::High, .T_K = kNaN}};
    const std::string json = PeakShapeReportJson(r);
    for (const char* key :
         {"\"Tm_K\": 420", "\"T1_K\": 400", "\"T2_K\": null", "\"E_tau_eV\": 1",
          "\"E_delta_eV\": null", "\"E_omega_eV\": null", "\"mu_g\": null", "\"b\": null",
          "\"warnings\": [\"On its high-temperature side the curve does not "
          "fall to half the maximum before the data end"})
        EXPECT_TRUE(Has(json, key)) << key << "\n" << json;
    const std::string table = PeakShapeReportTable(r);
    EXPECT_TRUE(Has(table, "T1, T2 [K]:")) << table;
    // T2 is NaN, so it is printed as "?" after T1.
    EXPECT_TRUE(Has(table, " 400, ?\n")) << table;
}

}  // namespace
}  // namespace tsc::analysis
