#include "presentation/reports/MethodResultText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tsc {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A half-intensity point the curve never reaches is said, not written as "NAN"
// or as a width worked out from it; the window's separator reaches every number.
TEST(MethodResultText, PeakShapeSaysWhatIsUnknown) {
    analysis::PeakShapeResult r;
    r.Tm_K = 377.26;
    r.Im = 1.378e-11;
    r.T1_K = 356.94;
    r.T2_K = kNaN;
    r.E_tau_eV = 0.8;
    r.E_delta_eV = kNaN;
    r.E_omega_eV = kNaN;
    r.mu_g = kNaN;
    r.b = kNaN;
    EXPECT_EQ(PeakShapeTextJapanese(r, ','),
              "Tm 377,3 K、Im 1,378E-11\n"
              "T1 356,9 K、T2 不明 (τ 20,3 K、δ 不明、ω 不明)\n"
              "E: τ から 0,800 eV、δ から 不明、ω から 不明\n"
              "μg 不明、次数 b 不明");
}

TEST(MethodResultText, InitialRiseGivesTheRangeAndEachCut) {
    analysis::InitialRiseResult r;
    r.Tm_K = 377.5;
    r.Im = 1.378e-11;
    r.E_eV = 0.79770;
    r.E_eV_stderr = 0.00024;
    r.T_from_K = 250;
    r.T_to_K = 339;
    r.points = 90;
    r.cuts = {{0.05, 0.799193, 0.000085, 76}, {0.125, kNaN, kNaN, 1}};
    // Within a cut the spaces are no-break spaces, so that a cut never wraps apart.
    EXPECT_EQ(InitialRiseTextJapanese(r, 0.15, '.'),
              "E = 0.79770 ± 0.00024 eV\n"
              "範囲 250.0 K – 339.0 K (極大の 15 % まで)、90 点\n"
              "ピーク Tm 377.5 K、Im 1.378E-11\n"
              "上限ごとの E:　5\u00a0%\u00a00.799193\u00a0±\u00a00.000085\u00a0eV\u00a0(76\u00a0点)"
              "　12.5\u00a0%\u00a0不明\u00a0(1\u00a0点)");
}

analysis::HeatingRatePeak RatePeak(std::vector<double> Tm, double E, double E_error, double V,
                                   double V_error) {
    analysis::HeatingRatePeak peak;
    peak.Tm_K = std::move(Tm);
    peak.E_eV = E;
    peak.E_eV_stderr = E_error;
    peak.V_per_s = V;
    peak.V_per_s_stderr = V_error;
    return peak;
}

// Each peak's values, then the rates and that peak's maxima on each curve; the
// separator reaches the rates, the maxima and the values alike.
TEST(MethodResultText, HeatingRateGivesEachPeakAndItsMaxima) {
    analysis::HeatingRateResult r;
    r.heatingRates_K_per_min = {1, 2.5, 5};
    r.peaks = {RatePeak({350.24, 356.08, 364.81}, 0.80123, 0.0123, 1.234e8, 3.1e7),
               RatePeak({420, 426.3, 435.96}, 1.2, 0.05, 2e12, 1.5e12)};
    EXPECT_EQ(HeatingRateTextJapanese(r, ','),
              "ピーク 1: E = 0,801 ± 0,012 eV　V = (1,23 ± 0,31)E8 1/s\n"
              "B 1 / 2,5 / 5 K/min で Tm 350,2 / 356,1 / 364,8 K\n"
              "ピーク 2: E = 1,200 ± 0,050 eV　V = (2,0 ± 1,5)E12 1/s\n"
              "B 1 / 2,5 / 5 K/min で Tm 420,0 / 426,3 / 436,0 K");
}

// Two curves: the line passes through both points, so there is no error to
// write; the values stand alone and the text says why, never "± ?" or "NAN".
TEST(MethodResultText, HeatingRateWithTwoRatesSaysTheErrorsAreUnknown) {
    analysis::HeatingRateResult r;
    r.heatingRates_K_per_min = {2, 5};
    r.peaks = {RatePeak({356.08, 364.81}, 0.80123, kNaN, 1.2346e8, kNaN)};
    EXPECT_EQ(HeatingRateTextJapanese(r, '.'),
              "ピーク 1: E = 0.8012 eV　V = 1.235E8 1/s (点が 2 つだけのため誤差は分かりません)\n"
              "B 2 / 5 K/min で Tm 356.1 / 364.8 K");
}

}  // namespace
}  // namespace tsc
