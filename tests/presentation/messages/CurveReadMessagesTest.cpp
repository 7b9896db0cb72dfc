#include "presentation/messages/CurveReadMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace tsc {
namespace {

// The sentences of each fault are compared in MeasuredCurveTest, on the files
// that cause them; here, how a piece of a file is quoted inside them.
TEST(CurveReadMessagesTest, QuotesValidUtf8AndEscapesTheRest) {
    const std::string fortyKanji = [] {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "温";
        return text;
    }();
    const struct {
        const char* name;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain", "abc", "\"abc\""},
        {"Japanese", "温度", "\"温度\""},
        {"C0 controls", "\x1b[2J\t", "\"\\x1B[2J\\x09\""},
        {"DEL", "a\x7F", "\"a\\x7F\""},
        {"C1 control U+009B",
         "a\xC2\x9B"
         "b",
         "\"a\\xC2\\x9Bb\""},
        {"U+00A0 is shown",
         "a\xC2\xA0"
         "b",
         "\"a\xC2\xA0"
         "b\""},
        {"a character cut short", "a\xE6\xB8", "\"a\\xE6\\xB8\""},
        {"a lone continuation byte",
         "\x80"
         "a",
         "\"\\x80a\""},
        {"Latin-1",
         "\xB0"
         "C",
         "\"\\xB0C\""},
        {"overlong '/'", "\xC0\xAF", "\"\\xC0\\xAF\""},
        {"surrogate", "\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},
        {"four bytes", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        // Forty characters fit; one more is cut at a character's end.
        {"forty characters", fortyKanji, "\"" + fortyKanji + "\""},
        {"forty-one characters", fortyKanji + "度", "\"" + fortyKanji + "…\""},
        {"escapes count as one", std::string(41, '\x01'),
         "\"" +
             [] {
                 std::string escaped;
                 for (int i = 0; i < 40; ++i)
                     escaped += "\\x01";
                 return escaped;
             }() +
             "…\""},
        {"empty", "", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.quoted, QuotedFileText(c.text)) << c.name;
}

}  // namespace
}  // namespace tsc
