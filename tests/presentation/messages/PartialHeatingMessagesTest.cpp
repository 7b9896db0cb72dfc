/*
 * Checks PartialHeatingMessages: the sentence that reads the trend of activation energy E against
 * stop temperature, and the warnings on single partial-heating curves. EnergyTrend is built
 * positionally: kind, slope, its error, first and last E, first and last Tstop, as the expected
 * sentence shows. Warnings name their curve by index into the file list, ending with a full stop
 * in English and without one in Japanese.
 */
#include "presentation/messages/PartialHeatingMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsc {
namespace {

using analysis::EnergyTrend;
using analysis::EnergyTrendKind;
using analysis::PartialHeatingWarning;
using Kind = analysis::PartialHeatingWarningKind;

TEST(PartialHeatingMessages, TheTrendSaysWhatItMeans) {
    EnergyTrend trend{EnergyTrendKind::Rising, 0.0029, 0.00019, 0.8467, 0.9916, 300, 350};
    // Slope and error share five decimals, so 0.0029 shows as 0.00290, while the energies keep the
    // figures given.
    EXPECT_EQ(EnergyTrendSentence(trend),
              "E rises with Tstop beyond its errors, from 0.8467 eV at 300 K to 0.9916 eV at "
              "350 K (slope 0.00290 ± 0.00019 eV/K): a distribution of activation energies, not "
              "a single relaxation.");
    EXPECT_NE(std::string::npos, EnergyTrendJapanese(trend).find("分布があり"));
    trend.kind = EnergyTrendKind::Flat;
    EXPECT_NE(std::string::npos, EnergyTrendSentence(trend).find("a single relaxation (or trap)."));
    EXPECT_NE(std::string::npos, EnergyTrendJapanese(trend).find("単一の緩和"));
    trend.kind = EnergyTrendKind::Falling;
    EXPECT_NE(std::string::npos, EnergyTrendSentence(trend).find("check the order"));
    // An Unknown trend gives no sentence at all, in either language.
    trend.kind = EnergyTrendKind::Unknown;
    EXPECT_EQ(EnergyTrendSentence(trend), "");
    EXPECT_EQ(EnergyTrendJapanese(trend), "");
}

TEST(PartialHeatingMessages, EveryWarningNamesItsCurveAndTemperatures) {
    const std::vector<std::string> files = {"a.csv", "b.csv"};
    // The InitialRise row wraps an initial-rise warning and puts the curve's name before its own
    // sentence, which keeps its capital "Only".
    const struct {
        PartialHeatingWarning warning;
        std::string english, japanese;
    } cases[] = {
        {{.kind = Kind::StopsNotRising, .curve = 1, .Tstop_K = 300},
         "b.csv: its stop temperature (300 K) is not above",
         "「b.csv」: 停止温度 (300 K)"},
        {{.kind = Kind::StopAboveMaximum, .curve = 0, .Tstop_K = 420, .Tm_K = 377.5},
         "(420 K) lies above the curve's maximum (377.5 K)",
         "極大 (377.5 K)"},
        {{.kind = Kind::InitialRise,
          .curve = 1,
          .rise = {analysis::InitialRiseWarningKind::TooFewPoints, 3}},
         "b.csv: Only 3 points",
         "「b.csv」: 初期上昇の範囲にある点は 3 個"},
    };
    // Each sentence must hold its fragment; English must end with "." and Japanese must not end
    // with "。".
    for (const auto& c : cases) {
        const std::string english = PartialHeatingWarningSentence(c.warning, files);
        const std::string japanese = PartialHeatingWarningJapanese(c.warning, files);
        EXPECT_NE(std::string::npos, english.find(c.english)) << english;
        EXPECT_TRUE(english.ends_with(".")) << english;
        EXPECT_NE(std::string::npos, japanese.find(c.japanese)) << japanese;
        EXPECT_FALSE(japanese.ends_with("。")) << japanese;
    }
}

}  // namespace
}  // namespace tsc
