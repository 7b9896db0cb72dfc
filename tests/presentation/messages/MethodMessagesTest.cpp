/*
 * Checks MethodMessages, the sentences for errors and warnings of the peak-shape, initial-rise and
 * heating-rate methods. MethodError takes its facts positionally, two counts and then a curve
 * index, and the Japanese maker takes the file list optionally. Given files it names curves in 「」;
 * without them it falls back to the counts or peak numbers alone. English sentences are pinned
 * whole, and Japanese ones are checked for their facts and for ending without "。".
 */
#include "presentation/messages/MethodMessages.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tsc {
namespace {

// Fills a value the HalfMaximumNotReached warning leaves unknown; its expected sentence holds no
// figure, so the NaN never reaches the text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A count of one takes the singular noun (and verb).
TEST(MethodMessagesEnglish, CountsMeetTheirNounsInTheRightNumber) {
    using analysis::MethodError;
    using analysis::MethodErrorKind;
    // A count of 1 takes "point", while 7 stands in the "at least" clause with no noun.
    EXPECT_EQ("the curve has 1 point; the method needs at least 7.",
              MethodErrorSentence(MethodError(MethodErrorKind::TooFewPoints, 1, 7), {}));
    // The third argument is the curve with the first count of peaks (b.csv, index 1), set against
    // a.csv with the second count.
    EXPECT_EQ("b.csv has 1 peak but a.csv has 2; give --peaks so that every curve has as many.",
              MethodErrorSentence(MethodError(MethodErrorKind::PeakCountsDiffer, 1, 2, 1),
                                  {"a.csv", "b.csv"}));
    // Only the third argument, curve 1, is read; the sentence names a.csv as the curve it repeats.
    EXPECT_EQ(
        "b.csv holds the same curve as a.csv, point for point: the heating-rate method "
        "needs a measurement of its own at each rate.",
        MethodErrorSentence(MethodError(MethodErrorKind::SameCurveTwice, 0, 0, 1),
                            {"a.csv", "b.csv"}));
    // The initial-rise warning's second field is its point count; 1 gives "point lies".
    EXPECT_TRUE(WarningSentence(analysis::InitialRiseWarning{
                                    analysis::InitialRiseWarningKind::TooFewPoints, 1, 0, 0, 0, 0})
                    .starts_with("Only 1 point lies in the initial-rise range;"));
}

TEST(MethodMessagesJapanese, ErrorsAndWarningsCarryTheirFacts) {
    EXPECT_EQ(
        MethodErrorJapanese(analysis::MethodError(analysis::MethodErrorKind::TooFewPoints, 3, 7)),
        "曲線の点が 3 個しかありません。この方法には 7 点以上が必要です");
    // The high side is worded as 高温側, and the sentence carries no figure.
    EXPECT_EQ(WarningJapanese(
                  analysis::PeakShapeWarning{analysis::PeakShapeWarningKind::HalfMaximumNotReached,
                                             analysis::PeakSide::High, kNaN, 0}),
              "高温側で曲線が極大の半分まで下がる前にデータが終わるため、T2 "
              "が分かりません。ピークが孤立していません");
    // 301.25 K is the other peak's temperature, and the fraction 0.62 is written as "62 %".
    EXPECT_EQ(WarningJapanese(analysis::InitialRiseWarning{
                  analysis::InitialRiseWarningKind::OverlappingPeak, 0, 301.25, 0.62, 0, 0}),
              "301.25 K の別のピークが立ち上がりに重なっています。間の谷でも曲線は極大の 62 % "
              "までしか下がらず、E は範囲の切り方で変わります (上限ごとの E を見てください)");
}

// Every sentence the heating-rate method can give the window: not empty, with
// its facts (which curve, which peak), and ending without a full stop, which
// the error box and the warning lines add or leave out themselves.
TEST(MethodMessagesJapanese, HeatingRateSentencesNameTheirFactsWithoutAFullStop) {
    using analysis::HeatingRateWarning;
    using analysis::HeatingRateWarningKind;
    using analysis::MethodError;
    using analysis::MethodErrorKind;
    const std::vector<std::string> files = {"a.csv", "b.csv", "c.csv"};
    // Peaks count from zero but show from one. MaximaFallWithRate with 1 says ピーク2, and
    // NonPositiveMaximum(1, 0, 1) is peak 2 of curve 1, b.csv. Without files, NoMaximum says only
    // 極大 and PeakCountsDiffer joins its two counts with と.
    const struct {
        std::string sentence, fact;
    } cases[] = {
        {WarningJapanese(HeatingRateWarning{HeatingRateWarningKind::TwoRatesOnly}), "2 本"},
        {WarningJapanese(HeatingRateWarning{HeatingRateWarningKind::MaximaFallWithRate, 1}),
         "ピーク2"},
        {WarningJapanese(HeatingRateWarning{HeatingRateWarningKind::NotFirstOrder}), "一般次数"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::TooFewCurves, 1, 2)), "(1 本)"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::TooFewRates, 1, 2)), "(1 通り)"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::NoMaximum, 0, 0, 0), files), "「a.csv」"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::NoMaximum)), "極大"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::PeakCountsDiffer, 2, 1, 2), files),
         "「c.csv」は 2 個、「a.csv」は 1 個"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::PeakCountsDiffer, 2, 1, 2)),
         "2 個と 1 個"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::NonPositiveMaximum, 1, 0, 1), files),
         "「b.csv」のピーク2"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::NonPositiveMaximum, 0, 0, 1)), "ピーク1"},
        {MethodErrorJapanese(MethodError(MethodErrorKind::SameCurveTwice, 0, 0, 2), files),
         "「c.csv」は「a.csv」と全く同じ曲線です"},
    };
    // A byte substring of the full stop's length is compared at the end; the ASSERT keeps substr
    // from underflowing.
    const std::string fullStop = "。";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_NE(std::string::npos, c.sentence.find(c.fact));
        ASSERT_GE(c.sentence.size(), fullStop.size());
        EXPECT_NE(fullStop, c.sentence.substr(c.sentence.size() - fullStop.size()));
    }
}

}  // namespace
}  // namespace tsc
