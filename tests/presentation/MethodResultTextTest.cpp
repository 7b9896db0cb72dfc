#include "presentation/MethodResultText.h"

#include <gtest/gtest.h>

#include <limits>

#include "presentation/MethodMessagesJapanese.h"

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

TEST(MethodMessagesJapanese, ErrorsAndWarningsCarryTheirFacts) {
    EXPECT_EQ(
        MethodErrorJapanese(analysis::MethodError(analysis::MethodErrorKind::TooFewPoints, 3, 7)),
        "曲線の点が 3 個しかありません。この方法には 7 点以上が必要です");
    EXPECT_EQ(WarningJapanese(
                  analysis::PeakShapeWarning{analysis::PeakShapeWarningKind::HalfMaximumNotReached,
                                             analysis::PeakSide::High, kNaN, 0}),
              "高温側で曲線が極大の半分まで下がる前にデータが終わるため、T2 "
              "が分かりません。ピークが孤立していません");
    EXPECT_EQ(WarningJapanese(analysis::InitialRiseWarning{
                  analysis::InitialRiseWarningKind::OverlappingPeak, 0, 301.25, 0.62, 0, 0}),
              "301.25 K の別のピークが立ち上がりに重なっています。間の谷でも曲線は極大の 62 % "
              "までしか下がらず、E は範囲の切り方で変わります (上限ごとの E を見てください)");
}

}  // namespace
}  // namespace tsc
