/*
 * Checks the English and Japanese sentences that FitMessages makes from single-curve fit warnings
 * and refusals. Each test builds an analysis::FitWarning or FitError with only the fields its kind
 * reads, passes it to FitWarningEnglish/Japanese or FitErrorEnglish/Japanese, and compares the
 * text. The rounding and plural tests pin whole sentences. The refusal test only looks for a
 * fragment carrying the facts, so the wording around them can change without breaking it.
 */
#include "presentation/messages/FitMessages.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace tsc {
namespace {

// Builds a dropped-peak warning whose only varying fact is the temperature; the flag is fixed so
// every row ends with the same reason.
analysis::FitWarning Dropped(double Tm_K) {
    analysis::FitWarning warning;
    warning.kind = analysis::FitWarning::Kind::PeakDropped;
    warning.flag = analysis::PeakFlag::MaximumOutsideData;
    warning.Tm_K = Tm_K;
    return warning;
}

// A peak's temperature in a warning is rounded as the table beside it: the
// command line's and the window's alike to 6 significant digits. A file of
// absurd temperatures (Tm about 1e47 K) once wrote 48 bytes of stack into the
// warning through a fixed buffer that to_chars could not fill.
TEST(FitMessagesTest, TemperaturesInWarningsAreRoundedAsInTheTable) {
    // Each row gives the expected figure in both languages; they agree because the figure is
    // written the same way and only the words around it differ. Example: 357.2576 has seven
    // significant digits and rounds to 357.258 at six, while 512.2 gains no trailing zeros. The
    // last two rows take exponent form, and -DBL_MAX is the widest, with a sign and a three-digit
    // exponent.
    const struct {
        double Tm_K;
        const char* english;
        const char* japanese;
    } cases[] = {
        {512.2, "512.2", "512.2"},
        {330.126, "330.126", "330.126"},
        {357.2576, "357.258", "357.258"},
        {1e47, "1e+47", "1e+47"},
        {-DBL_MAX, "-1.79769e+308", "-1.79769e+308"},
    };
    for (const auto& c : cases) {
        // Names the temperature in any failure, since the rows otherwise report alike.
        SCOPED_TRACE(c.Tm_K);
        const std::string english = FitWarningEnglish(Dropped(c.Tm_K));
        const std::string japanese = FitWarningJapanese(Dropped(c.Tm_K));
        EXPECT_EQ(
            std::string("A peak at ") + c.english + " K was left out: maximum outside the data.",
            english);
        EXPECT_EQ(std::string(c.japanese) + " K のピークを除きました: 極大が測定範囲の外",
                  japanese);
    }
}

// Each refusal of a fit says why with its facts, in English and in the
// window's Japanese.
TEST(FitMessagesTest, RefusalsNameTheirFacts) {
    using analysis::FitError;
    using Kind = FitError::Kind;
    // Sets every fact a FitError carries, in the order index, count, needed, peaks, value, low,
    // high, so each row below reads positionally; fields a kind does not read stay zero.
    const auto error = [](Kind kind, std::size_t index, std::size_t count, std::size_t needed,
                          int peaks, double value, double low, double high) {
        FitError e(kind);
        e.index = index;
        e.count = count;
        e.needed = needed;
        e.peaks = peaks;
        e.value = value;
        e.low = low;
        e.high = high;
        return e;
    };
    // TooFewPoints with peaks 0 gives no peak clause, and with peaks 1 it adds "fitting 1 peak".
    // The StartOutsideCurve fragment stops at the opening bracket, so how the range bounds are
    // written is not pinned here.
    const struct {
        FitError error;
        const char* english;
        const char* japanese;  // a part of the window's sentence with the same facts
    } cases[] = {
        {error(Kind::TooFewPoints, 0, 4, 5, 0, 0, 0, 0), "needs at least 5",
         "曲線の点が 4 個しかありません。フィットには 5 点以上が必要です"},
        {error(Kind::TooFewPoints, 0, 7, 8, 1, 0, 0, 0), "fitting 1 peak needs at least 8",
         "曲線の点が 7 個しかありません。1 個のピークのフィットには 8 点以上"},
        {error(Kind::NoPositiveCurrent, 0, 0, 0, 0, 0, 0, 0), "no positive current",
         "正の電流がなく、負の電流だけです"},
        {error(Kind::TemperatureNotPositive, 1, 0, 0, 0, 0, 0, 0), "not above 0 K",
         "1 点目の温度が 0 K 以下です"},
        {error(Kind::TemperatureNotRising, 3, 0, 0, 0, 0, 0, 0), "do not increase at point 3",
         "3 点目で温度が上がっていません"},
        {error(Kind::PointNotFinite, 6, 0, 0, 0, 0, 0, 0), "not a finite number",
         "曲線の 6 点目が有限の数ではありません"},
        {error(Kind::HeatingRateInvalid, 0, 0, 0, 0, 0, 0, 0), "heating rate",
         "昇温速度は正の数 (K/min)"},
        {error(Kind::AreaInvalid, 0, 0, 0, 0, 0, 0, 0), "area", "面積は正の数 (mm²)"},
        {error(Kind::PeakCountInvalid, 0, 14, 13, 0, 0, 0, 0), "from 1 to 13",
         "ピーク数は 1 から 13 まで"},
        {error(Kind::StartsDoNotMatch, 0, 1, 0, 2, 0, 0, 0),
         "asked for 2 peaks but given 1 starting", "ピーク数 2 に対して開始値が 1 個あります"},
        {error(Kind::StartOutsideCurve, 0, 0, 0, 0, 700, 300, 500), "lies outside the curve",
         "開始値の温度 700 K が曲線の範囲 ("},
        {error(Kind::StartEnergyOutsideRange, 0, 0, 0, 0, 7, 0.01, 5), "outside 0.01 to 5 eV",
         "開始値のエネルギー 7 eV が 0.01 から 5 eV の範囲の外にあります"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        // find only checks that the fragment appears; the streamed full sentence shows what was
        // made when it does not.
        EXPECT_NE(std::string::npos, FitErrorEnglish(c.error).find(c.english))
            << FitErrorEnglish(c.error);
        EXPECT_NE(std::string::npos, FitErrorJapanese(c.error).find(c.japanese))
            << FitErrorJapanese(c.error);
    }
}

// A count of one takes the singular: "1 points" once read as a misprint.
TEST(FitMessagesTest, CountsMeetTheirNounsInTheRightNumber) {
    using analysis::FitError;
    using Kind = FitError::Kind;
    // Each error sets just the fields its kind reads, each count at 1 to force the singular;
    // CountsDiffer takes count as the temperatures and needed as the currents, as its expected
    // sentence shows.
    FitError few(Kind::TooFewPoints);
    few.count = 1;
    few.needed = 8;
    few.peaks = 1;
    FitError starts(Kind::StartsDoNotMatch);
    starts.peaks = 1;
    starts.count = 2;
    FitError counts(Kind::CountsDiffer);
    counts.count = 1;
    counts.needed = 2;
    // With asked 1 and found 0, only asked meets a noun ("1 peak"), so only it decides singular or
    // plural.
    analysis::FitWarning fewer{.kind = analysis::FitWarning::Kind::FewerPeaksThanAsked};
    fewer.asked = 1;
    fewer.found = 0;
    EXPECT_EQ("The curve has 1 point; fitting 1 peak needs at least 8.", FitErrorEnglish(few));
    EXPECT_EQ("The fit was asked for 1 peak but given 2 starting points.", FitErrorEnglish(starts));
    EXPECT_EQ("The curve has 1 temperature but 2 currents.", FitErrorEnglish(counts));
    EXPECT_EQ("1 peak was asked for; the curve supports 0.", FitWarningEnglish(fewer));
    // Raising count and peaks to 2 on the same error turns both nouns plural, while needed, 8,
    // stays without one.
    few.count = 2;
    few.peaks = 2;
    EXPECT_EQ("The curve has 2 points; fitting 2 peaks needs at least 8.", FitErrorEnglish(few));
}

}  // namespace
}  // namespace tsc
