/*
 * Checks the text the result listing is made of: its header, one point line in either decimal
 * separator, where an appended line goes in text the user may have edited, and the CSV rows, along
 * with the full-stop rule for error box sentences. The decimal separator is global state, so the
 * fixture sets '.' before each of its tests.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/LocaleDecimalSeparator.h"
#include "presentation/messages/ErrorMessageText.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"

namespace tsc {
namespace {

// Written out rather than taken from kListingHeader, so a change to the constant fails the
// comparison; the gaps are U+3000 ideographic spaces.
const std::string kHeader = "\u3000温度\u3000\u3000\u3000TSC 熱刺激放出電流の値";
constexpr double kInf = std::numeric_limits<double>::infinity();

class Listing : public ::testing::Test {
protected:
    void SetUp() override { SetLocaleDecimalSeparator('.'); }
};

TEST_F(Listing, HeaderAndInitialText) {
    EXPECT_EQ(kHeader, kListingHeader);
    EXPECT_EQ(kHeader + "\n\n", InitialListingText());
}

TEST_F(Listing, PointLines) {
    EXPECT_EQ("200  [k]       1.2E-20  [A]", FormatPointLine({200, 1.2e-20}));
    EXPECT_EQ("250  [k]       INF  [A]", FormatPointLine({250, kInf}));
    EXPECT_EQ("0.1  [k]       0  [A]", FormatPointLine({0.1, 0}));
    SetLocaleDecimalSeparator(',');
    EXPECT_EQ("200,5  [k]       1,5E-20  [A]", FormatPointLine({200.5, 1.5e-20}));
    // The longest line: two 22-character numbers.
    EXPECT_EQ(61u, FormatPointLine({-1.23456789012345e-100, -1.23456789012345e-100}).size());
}

TEST_F(Listing, AppendRule) {
    struct Case {
        const char* before;
        const char* after;
    };
    // An appended line starts on a line of its own: when the text does not end with a newline, one
    // is put before the line and none after it, so "H\n\nabc" becomes "H\n\nabc\nL".
    for (const Case& c : {Case{"", "L\n"},                  // an emptied field: first line
                          Case{"H\n\n", "H\n\nL\n"},        // after start-up
                          Case{"H\n\nA\n", "H\n\nA\nL\n"},  // after a line
                          Case{"H\n\nabc", "H\n\nabc\nL"},  // typed text keeps its own line
                          Case{"H\n\nabc\nL", "H\n\nabc\nL\nL"}}) {
        ResultListing listing;
        listing.SetText(c.before);
        listing.AppendLine("L");
        EXPECT_EQ(c.after, listing.Text()) << "before: " << c.before;
    }
}

TEST_F(Listing, RunsAppendBelowEachOther) {
    ResultListing listing;
    listing.AppendPoint({200, 1.2e-20});
    listing.AppendPoint({200, 1.2e-20});
    EXPECT_EQ(kHeader + "\n\n200  [k]       1.2E-20  [A]\n200  [k]       1.2E-20  [A]\n",
              listing.Text());
}

TEST(ErrorBoxText, FullStopRule) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // A full stop follows letters, digits, '/' and even '。', but not '.', '!', ')', ',', '-' or a
    // space; empty text stays empty.
    for (const Case& c :
         {Case{"abc", "abc."}, Case{"abc1", "abc1."}, Case{"abc.", "abc."}, Case{"abc!", "abc!"},
          Case{"(abc)", "(abc)"}, Case{"a,", "a,"}, Case{"a-", "a-"}, Case{"a ", "a "},
          Case{"a/", "a/."}, Case{"不正な浮動小数点数演算命令", "不正な浮動小数点数演算命令."},
          Case{"終わり。", "終わり。."}, Case{"", ""}})
        EXPECT_EQ(c.shown, WithFullStop(c.message)) << c.message;
}

TEST(Csv, ShortestRoundTripRows) {
    EXPECT_STREQ("T_K,I_A", kCsvHeader);
    EXPECT_EQ("200,1.2e-20", FormatCsvRow({200, 1.2e-20}));
    EXPECT_EQ("200.5,inf", FormatCsvRow({200.5, kInf}));
    EXPECT_EQ("-0.1,-inf", FormatCsvRow({-0.1, -kInf}));
    // The shortest digits that read back to the same double: 0.1 + 0.2 needs all seventeen.
    EXPECT_EQ("0.30000000000000004,0", FormatCsvRow({0.1 + 0.2, 0}));
}

}  // namespace
}  // namespace tsc
