/*
 * Checks GlobalFitMessages, which words the errors and warnings of a fit over several curves and
 * names curves by index into the file names the caller passes. A curve that cannot be fitted is
 * worded as its file name followed by the single-curve FitMessages sentence for its cause, so
 * those cases compare against FitErrorEnglish/Japanese rather than fixed text. Warnings carry a
 * list of curve indices and name none, one, two, or "every curve" when the list covers all files.
 * Japanese sentences put names in 「」 and leave the final full stop to the error box.
 */
#include "presentation/messages/GlobalFitMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/messages/FitMessages.h"

namespace tsc {
namespace {

TEST(GlobalFitMessagesTest, ErrorsNameTheFile) {
    // curve 1 picks "b.csv" from the list by index; the cause's sentence follows after ": ".
    analysis::GlobalFitError error(analysis::GlobalFitError::Kind::CurveNotFittable);
    error.curve = 1;
    analysis::FitError cause(analysis::FitError::Kind::NoPositiveCurrent);
    error.cause = cause;
    EXPECT_EQ("b.csv: " + FitErrorEnglish(cause), GlobalFitErrorEnglish(error, {"a.csv", "b.csv"}));

    // This kind names no file, so an empty list serves; count 1 also takes the singular "heating
    // rate was".
    analysis::GlobalFitError rates(analysis::GlobalFitError::Kind::RatesDoNotMatchCurves);
    rates.count = 1;
    rates.curves = 3;
    EXPECT_EQ("1 heating rate was given for 3 files; give one per file, or one for all.",
              GlobalFitErrorEnglish(rates, {}));
}

// The warnings of a fit over several curves name the curves they concern; one
// on the shared values or on all curves at once names none.
TEST(GlobalFitMessagesTest, WarningsNameTheirCurves) {
    using analysis::FitWarning;
    const std::vector<std::string> files = {"a.csv", "b.csv", "noise.csv"};
    // curves holds indices into files, so {2} names noise.csv.
    FitWarning flagged{.kind = FitWarning::Kind::PeakFlagged,
                       .flag = analysis::PeakFlag::NegligibleHeight,
                       .peak = 1,
                       .Tm_K = 473.5,
                       .curves = {2}};
    EXPECT_EQ("Peak 1 (473.5 K) is doubtful: negligible height (on noise.csv).",
              FitWarningEnglish(flagged, files));
    EXPECT_EQ("ピーク1 (473.5 K) は疑わしい値です: 高さが無視できるほど小さい (「noise.csv」)",
              FitWarningJapanese(flagged, files));
    // Two listed curves are joined with "and".
    flagged.curves = {0, 2};
    EXPECT_EQ("Peak 1 (473.5 K) is doubtful: negligible height (on a.csv and noise.csv).",
              FitWarningEnglish(flagged, files));
    // A list holding every index of files reads "every curve" instead of three names.
    flagged.curves = {0, 1, 2};
    EXPECT_EQ("Peak 1 (473.5 K) is doubtful: negligible height (on every curve).",
              FitWarningEnglish(flagged, files));
    // An empty list marks a warning on the shared values: the parenthesis is left out entirely.
    flagged.curves = {};
    EXPECT_EQ("Peak 1 (473.5 K) is doubtful: negligible height.",
              FitWarningEnglish(flagged, files));

    // The curve's name takes the place of "the curves", beside R² and FOM; starts_with leaves the
    // advice after the ranges free to change.
    FitWarning quality{.kind = FitWarning::Kind::ModelDoesNotDescribe,
                       .fom_percent = 58.6,
                       .r_squared = 0.01,
                       .curves = {2}};
    EXPECT_TRUE(FitWarningEnglish(quality, files)
                    .starts_with("The peaks found do not describe noise.csv (R² = 0.01, FOM = "
                                 "58.6 %): check the energy and frequency ranges"));
    EXPECT_TRUE(FitWarningJapanese(quality, files)
                    .starts_with("見つかったピークでは「noise.csv」を表せません"));
    quality.curves = {};
    EXPECT_TRUE(FitWarningEnglish(quality, files)
                    .starts_with("The peaks found do not describe the curves (R² = "));
    // Overflow names its curve right after the peak number, where PeakFlagged names it at the end.
    const FitWarning overflow{
        .kind = FitWarning::Kind::Overflow, .peak = 2, .Tm_K = 400, .curves = {1}};
    EXPECT_TRUE(
        FitWarningEnglish(overflow, files).starts_with("Peak 2 on b.csv: its trap density N"));
}

// The window's sentences: the same facts, none ending in a full stop (the error
// box adds its own), and the curve that cannot be fitted named with its cause.
TEST(GlobalFitMessagesTest, JapaneseErrorsCarryTheFactsWithoutAFullStop) {
    using Kind = analysis::GlobalFitError::Kind;
    const std::vector<std::string> files = {"a.csv", "b.csv", "c.csv"};
    // Only count and curves are set; the CurveNotFittable row expects 「a.csv」, so the curve index
    // left unset names the first file.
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
    // The Japanese full stop is a multibyte character, so the end check compares a byte substring
    // of its length, and the ASSERT keeps substr from starting before the string.
    const std::string fullStop = "。";
    for (const auto& c : cases) {
        const std::string sentence = GlobalFitErrorJapanese(c.error, files);
        SCOPED_TRACE(sentence);
        EXPECT_NE(std::string::npos, sentence.find(c.fact));
        ASSERT_GE(sentence.size(), fullStop.size());
        EXPECT_NE(fullStop, sentence.substr(sentence.size() - fullStop.size()));
    }

    // In Japanese, the file name in 「」 and the cause's own sentence are joined with ": ".
    analysis::GlobalFitError notFittable(Kind::CurveNotFittable);
    notFittable.curve = 1;
    const analysis::FitError cause(analysis::FitError::Kind::NoPositiveCurrent);
    notFittable.cause = cause;
    EXPECT_EQ("「b.csv」: " + FitErrorJapanese(cause), GlobalFitErrorJapanese(notFittable, files));
}

}  // namespace
}  // namespace tsc
