#include "analysis/reading/TextLineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsc::analysis {
namespace {

// "number:text" for each line handed over, after feeding the pieces.
std::string Lines(const std::vector<std::string>& pieces, std::size_t maxLength = 100) {
    TextLineSplitter splitter(maxLength);
    std::string lines;
    const auto collect = [&](const TextLine& line) {
        lines += std::to_string(line.number) + ":" + std::string(line.text) + "|";
    };
    for (const std::string& piece : pieces)
        if (!splitter.Add(piece, collect))
            return lines + "too long at " + std::to_string(splitter.LineNumber());
    splitter.Finish(collect);
    return lines;
}

TEST(TextLineSplitterTest, CutsAtEachLineBreakWhereverThePiecesEnd) {
    const struct {
        std::vector<std::string> pieces;
        const char* lines;
    } cases[] = {
        {{"a\nb"}, "1:a|2:b|"},
        {{"a\r\nb\r\n"}, "1:a|2:b|"},
        {{"a\rb\r"}, "1:a|2:b|"},
        {{"\n\nx"}, "1:|2:|3:x|"},
        {{"a\r", "\nb"}, "1:a|2:b|"},      // CR LF cut between the pieces
        {{"a\r", "", "\nb"}, "1:a|2:b|"},  // an empty piece between them
        {{"a\r", "b"}, "1:a|2:b|"},        // a lone CR at a piece's end
        {{"20", "0,", "1\n2"}, "1:200,1|2:2|"},
        {{"\xEF\xBB\xBF"
          "a\n\xEF\xBB\xBF"},
         "1:a|2:\xEF\xBB\xBF|"},  // a mark only before line 1
        {{"\xEF\xBB",
          "\xBF"
          "a"},
         "1:a|"},
        {{""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, Lines(c.pieces)) << testing::PrintToString(c.pieces);
}

TEST(TextLineSplitterTest, StopsAtALineLongerThanTheLimit) {
    EXPECT_EQ("1:1234|", Lines({"1234\n"}, 4));
    EXPECT_EQ("1:1234|too long at 2", Lines({"1234\n12345"}, 4));
    EXPECT_EQ("1:ab|too long at 2", Lines({"ab\n12", "3", "45\n"}, 4));  // over several pieces
}

}  // namespace
}  // namespace tsc::analysis
