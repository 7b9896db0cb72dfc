/*
 * Checks the sentences shown when a measured curve cannot be read, in English and in the window's
 * Japanese. Each case makes reading fail (ParseMeasuredCurve on text, ReadMeasuredCurve on a path,
 * or a CurveReadError built from CurveReadFacts), catches the CurveReadError and compares what
 * CurveReadErrorEnglish and CurveReadErrorJapanese render from it. The file name handed to the
 * reader heads every sentence, inside 「」 in Japanese. The last test checks QuotedFileText, the
 * quoting the sentences use for a piece of the file, with its escapes and its cut at forty
 * characters.
 */
#include "presentation/messages/CurveReadMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "analysis/reading/MeasuredCurve.h"

namespace tsc {
namespace {

using namespace std::string_view_literals;
using analysis::CurveReadError;
using analysis::CurveReadOptions;
using analysis::TemperatureUnit;

// One refusal: the text to read, both sentences expected whole, and the reader options; cases
// without a fifth member are read with the default CurveReadOptions{}.
struct ErrorCase {
    const char* name;
    // A string_view, so cases written with the sv suffix keep their zero bytes: the "binary" and
    // "UTF-16" texts would end at their first zero as a plain const char*.
    std::string_view text;
    const char* english;   // the whole sentence
    const char* japanese;  // the same for the window
    CurveReadOptions options = {};
};

// A second line of 1 MiB and one byte more.
const std::string kLongLine =
    "200,1\n" + std::string(analysis::kMaxCurveLineBytes + 1, '1') + ",2\n";

// Each refusal of a file, said on the file that causes it: the file, the line
// and what is wrong there, in English and in the window's Japanese.
TEST(CurveReadMessagesTest, EachRefusalSaysWhereAndWhy) {
    const CurveReadOptions columns14{std::pair{1, 4}, TemperatureUnit::Kelvin, false, std::nullopt};
    // Temperatures read as degrees Celsius, so -300 lies below absolute zero; the sentence keeps
    // the unit the file was read in and shows -300 °C.
    const CurveReadOptions celsius{std::nullopt, TemperatureUnit::Celsius, false, std::nullopt};
    const ErrorCase cases[] = {
        {"empty", "", "d.csv: the file holds no data.", "「d.csv」: ファイルにデータがありません"},
        {"comments only", "# nothing\n\n", "d.csv: the file holds no data.",
         "「d.csv」: ファイルにデータがありません"},
        {"header only", "T,I\n", "d.csv: the file holds no data, only the line \"T,I\".",
         "「d.csv」: ファイルにデータがなく、\"T,I\" の行だけがあります"},
        {"not a number", "T,I\n200,1\n201,x\n",
         "d.csv, line 3: the current in column 2, \"x\", is not a number.",
         "「d.csv」の 3 行目: 2 列目の電流 \"x\" は数ではありません"},
        {"one number", "200\n201\n",
         "d.csv, line 1: the first line of data holds fewer than two numbers (temperature and "
         "current): \"200\".",
         "「d.csv」の 1 行目: データの最初の行に温度と電流の 2 つの数がありません: \"200\""},
        {"a broken first row", "T,I\n200,abc\n201,2\n",
         "d.csv, line 2: the first line of data holds fewer than two numbers (temperature and "
         "current): \"200,abc\".",
         "「d.csv」の 2 行目: データの最初の行に温度と電流の 2 つの数がありません: \"200,abc\""},
        {"words after the data", "T,I\n200,1\nend\n",
         "d.csv, line 3: the temperature in column 1, \"end\", is not a number.",
         "「d.csv」の 3 行目: 1 列目の温度 \"end\" は数ではありません"},
        {"missing column", "200,1\n201\n",
         "d.csv, line 2: the line has 1 column, so column 2 (the current) is missing.",
         "「d.csv」の 2 行目: この行は 1 列しかないため、2 列目 (電流) がありません"},
        {"chosen column missing", "200,1,2\n201,1,2\n",
         "d.csv, line 1: the line has 3 columns, so column 4 (the current) is missing.",
         "「d.csv」の 1 行目: この行は 3 列しかないため、4 列目 (電流) がありません", columns14},
        {"temperature falls", "200,1\n# note\n199,2\n",
         "d.csv, line 3: the temperature 199 K is not above the 200 K of line 1; the "
         "temperatures of a curve must increase from line to line.",
         "「d.csv」の 3 行目: 温度 199 K が 1 行目の 200 K より高くありません。曲線の温度は行ごと"
         "に上がっていなければなりません"},
        {"temperature repeats", "200,1\n200,2\n",
         "d.csv, line 2: the temperature 200 K is not above the 200 K of line 1; the "
         "temperatures of a curve must increase from line to line.",
         "「d.csv」の 2 行目: 温度 200 K が 1 行目の 200 K より高くありません。曲線の温度は行ごと"
         "に上がっていなければなりません"},
        {"two runs of a listing",
         "200  [k]       1E-20  [A]\n201  [k]       2E-20  [A]\n200  [k]       1E-20  [A]\n",
         "d.csv, line 3: the temperature 200 K is not above the 201 K of line 2; the "
         "temperatures of a curve must increase from line to line. The listing holds more than "
         "one run: keep only the run to fit.",
         "「d.csv」の 3 行目: 温度 200 K が 2 行目の 201 K より高くありません。曲線の温度は行ごと"
         "に上がっていなければなりません。結果の一覧に複数の測定があります。フィットする測定だけを"
         "残してください"},
        {"listing with an overflow", "200  [k]       1E-20  [A]\n201  [k]       INF  [A]\n",
         "d.csv, line 2: the current \"INF\" is not a finite number.",
         "「d.csv」の 2 行目: 電流 \"INF\" は有限の数ではありません"},
        {"typed text in a listing", "200  [k]       1E-20  [A]\nabc\n",
         "d.csv, line 2: this is not a point line of the listing (\"T  [k]  I  [A]\"): \"abc\".",
         "「d.csv」の 2 行目: 結果の一覧の点の行 (\"T  [k]  I  [A]\") ではありません: \"abc\""},
        {"NaN temperature", "200,1\nnan,2\n",
         "d.csv, line 2: the temperature \"nan\" is not a finite number.",
         "「d.csv」の 2 行目: 温度 \"nan\" は有限の数ではありません"},
        {"below absolute zero", "-300,1\n",
         "d.csv, line 1: the temperature -300 °C is not above absolute zero.",
         "「d.csv」の 1 行目: 温度 -300 °C は絶対零度以下です", celsius},
        {"unclosed quote", "200,1\n\"201,2\n",
         "d.csv, line 2: a quoted field is not closed or is followed by other text: "
         "\"\"201,2\".",
         "「d.csv」の 2 行目: 引用符で囲んだ欄が閉じていないか、その後ろに別の文字があります: "
         "\"\"201,2\""},
        {"binary", "200,1\n2\0\x1b,1\n"sv,
         "d.csv, line 2: the line holds a zero byte: this is not a text file.",
         "「d.csv」の 2 行目: この行に値 0 のバイトがあります。テキスト ファイルではありません"},
        {"UTF-16",
         "\xFF\xFE"
         "2\0"
         "0\0"sv,
         "d.csv: the file is UTF-16 text; save it as UTF-8 or plain ASCII text.",
         "「d.csv」: ファイルが UTF-16 のテキストです。UTF-8 か ASCII "
         "のテキストとして保存してください"},
        {"control characters quoted", "200,1\n201,\x1b[2J\n",
         "d.csv, line 2: the current in column 2, \"\\x1B[2J\", is not a number.",
         "「d.csv」の 2 行目: 2 列目の電流 \"\\x1B[2J\" は数ではありません"},
        // Read as columns these were T = 200, I = 5 on every line.
        {"decimal commas between commas", "T,I\n200,5,0,000000e+00\n201,0,1,500000e-12\n",
         "d.csv, line 2: commas separate the columns and seem to be decimal commas as well, so "
         "the line \"200,5,0,000000e+00\" can be read in more than one way. Separate the "
         "columns with ';' or tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 2 行目: コンマが列の区切りにも小数点にも使われているようで、"
         "\"200,5,0,000000e+00\" の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、"
         "数を 1 つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        {"decimal commas and exponents between commas", "200,5,1,5E-12\n201,5,2,5E-12\n",
         "d.csv, line 1: commas separate the columns and seem to be decimal commas as well, so "
         "the line \"200,5,1,5E-12\" can be read in more than one way. Separate the columns "
         "with ';' or tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 1 行目: コンマが列の区切りにも小数点にも使われているようで、"
         "\"200,5,1,5E-12\" の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、"
         "数を 1 つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        // As likely four columns as 200.5 K and 1.5 with decimal commas.
        {"four whole numbers without titles", "200,5,1,5\n201,5,1,5\n",
         "d.csv, line 1: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"200,5,1,5\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 1 行目: コンマが列の区切りにも小数点にも使われているようで、\"200,5,1,5\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        // Integer temperatures and currents with a decimal comma: was I = 63.
        {"whole temperature, decimal-comma current", "399,63,2\n400,64,5\n",
         "d.csv, line 1: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"399,63,2\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 1 行目: コンマが列の区切りにも小数点にも使われているようで、\"399,63,2\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        {"more numbers than titles", "T,I\n399,63,2\n400,64,5\n",
         "d.csv, line 2: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"399,63,2\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 2 行目: コンマが列の区切りにも小数点にも使われているようで、\"399,63,2\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        // "301,5,0.3433" in a file of points: was T = 301, I = 5.
        {"a decimal comma among points", "T,I\n300.5,0.3433\n301,5,0.3433\n302.5,0.3501\n",
         "d.csv, line 3: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"301,5,0.3433\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 3 行目: コンマが列の区切りにも小数点にも使われているようで、\"301,5,0.3433\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        {"a decimal comma after the lines that decide the layout",
         "300.5,0.3\n301.5,0.3\n302.5,0.3\n303.5,0.3\n304.5,0.3\n305.5,0.3\n306.5,0.3\n"
         "307.5,0.3\n308.5,0.3\n309.5,0.3\n310.5,0.3\n311.5,0.3\n312.5,0.3\n313.5,0.3\n"
         "314.5,0.3\n315.5,0.3\n316.5,0.3\n317.5,0.3\n318.5,0.3\n319.5,0.3\n320,5,0.3\n",
         "d.csv, line 21: the line \"320,5,0.3\" has 3 columns where the data from line 1 on has "
         "2, so it is not read: correct the line (a decimal comma between commas adds a column; "
         "put such a number in double quotes).",
         "「d.csv」の 21 行目: \"320,5,0.3\" の行は 3 列で、1 行目からのデータの 2 "
         "列と違うため読みません。行を直してください "
         "(コンマ区切りの中の小数点のコンマは列を増やします。そのような数は二重引用符で囲んでくださ"
         "い)"},
        {"two fields among three", "T,I,R\n200,1,3\n201,2\n202,3,3\n",
         "d.csv, line 3: the line \"201,2\" has 2 columns where the data from line 2 on has 3, so "
         "it is not read: correct the line (a decimal comma between commas adds a column; put such "
         "a number in double quotes).",
         "「d.csv」の 3 行目: \"201,2\" の行は 2 列で、2 行目からのデータの 3 "
         "列と違うため読みません。行を直してください "
         "(コンマ区切りの中の小数点のコンマは列を増やします。そのような数は二重引用符で囲んでくださ"
         "い)"},
        {"decimal point among decimal commas", "T;I\n200,5;1,5\n201.5;2,5\n",
         "d.csv, line 3: the temperature in column 1, \"201.5\", is written with a decimal point "
         "where line 2 has \"200,5\", so its value is uncertain: write the column's numbers one "
         "way.",
         "「d.csv」の 3 行目: 1 列目の温度 \"201.5\" は小数点がピリオドですが、2 行目は \"200,5\" "
         "で、値が確かではありません。列の数は 1 つの書き方にそろえてください"},
        // Every line looked like a header: the first that starts as a number is named.
        {"hexadecimal numbers", "T,I\n0x10,0x20\n0x11,0x21\n",
         "d.csv, line 2: the temperature in column 1, \"0x10\", is not a number.",
         "「d.csv」の 2 行目: 1 列目の温度 \"0x10\" は数ではありません"},
        {"too small", "200,1\n201,1e-400\n",
         "d.csv, line 2: the current in column 2, \"1e-400\", is out of range: a number must "
         "be 0 or between about 5e-324 and 1.8e308 in size.",
         "「d.csv」の 2 行目: 2 列目の電流 \"1e-400\" は扱える範囲を外れています。数は 0 か、"
         "大きさが約 5e-324 から 1.8e308 まででなければなりません"},
        {"too large, first line", "T,I\n1e309,1\n",
         "d.csv, line 2: the temperature in column 1, \"1e309\", is out of range: a number "
         "must be 0 or between about 5e-324 and 1.8e308 in size.",
         "「d.csv」の 2 行目: 1 列目の温度 \"1e309\" は扱える範囲を外れています。数は 0 か、"
         "大きさが約 5e-324 から 1.8e308 まででなければなりません"},
        {"only out of range", "1e-400,1e309\n",
         "d.csv, line 1: the temperature in column 1, \"1e-400\", is out of range: a number "
         "must be 0 or between about 5e-324 and 1.8e308 in size.",
         "「d.csv」の 1 行目: 1 列目の温度 \"1e-400\" は扱える範囲を外れています。数は 0 か、"
         "大きさが約 5e-324 から 1.8e308 まででなければなりません"},
        {"a line longer than any curve needs", kLongLine,
         "d.csv, line 2: the line is longer than 1 MiB, more than any line of a curve needs: "
         "this is not a curve file.",
         "「d.csv」の 2 行目: この行は 1 MiB より長く、曲線のファイルの行としては長すぎます。"
         "曲線のファイルではありません"},
    };
    // SCOPED_TRACE adds the case name to any failure below; a parse that returns records a failure
    // with ADD_FAILURE, and the loop goes on to the next case instead of stopping.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The curve is discarded; only the exception matters, and a throw of any other type
            // escapes the loop and fails the test as a whole.
            analysis::ParseMeasuredCurve(c.text, "d.csv", c.options);
            ADD_FAILURE() << "read without an error";
        } catch (const CurveReadError& error) {
            // Whole-sentence equality: any change of wording, punctuation or quoting of the line
            // shows up here.
            EXPECT_EQ(c.english, CurveReadErrorEnglish(error));
            // The Japanese sentences wrap the file name in 「」, give the line as "N 行目" and end
            // without a full stop.
            EXPECT_EQ(c.japanese, CurveReadErrorJapanese(error));
        }
    }
}

// A file that cannot be opened or read, and one too large to read, named with
// the reason.
TEST(CurveReadMessagesTest, FilesThatCannotBeReadAreNamedWithTheReason) {
    // A folder of its own under the test temporary directory; create_directories does nothing when
    // it already exists, so repeated runs reuse it, and missing.csv inside it is never created.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "unread";
    std::filesystem::create_directories(folder);
    const std::string missing = (folder / "missing.csv").string();
    const std::string unreadable = folder.string();  // a folder opens, but does not read
    // The English sentence is checked only up to its reason phrase, so anything after that is left
    // free; the Japanese sentence is compared whole, and its reason tells a missing file from a
    // folder.
    const struct {
        std::string path;
        std::string english;
        std::string japanese;
    } cases[] = {
        {missing, ": the file cannot be opened", "ファイルを開けません: ファイルがありません"},
        {unreadable, ": the file cannot be read", "ファイルを読み取れません: フォルダです"}};
    for (const auto& c : cases) {
        try {
            // Reading by path, unlike ParseMeasuredCurve above, so the failure comes from opening
            // or reading the file, not from its text.
            analysis::ReadMeasuredCurve(c.path);
            ADD_FAILURE() << c.path;
        } catch (const CurveReadError& error) {
            EXPECT_TRUE(CurveReadErrorEnglish(error).starts_with(c.path + c.english))
                << CurveReadErrorEnglish(error);
            // The path appears in 「」 followed by ": ", the same frame as "d.csv" in the parse
            // cases.
            EXPECT_EQ("「" + c.path + "」: " + c.japanese, CurveReadErrorJapanese(error));
        }
    }

    // A file over the size limit is not written to disk: the facts of the refusal are filled in by
    // hand and wrapped in a CurveReadError directly. The limit comes from kMaxCurveFileBytes, and
    // the expected text shows it as 512 MiB.
    analysis::CurveReadFacts huge;
    huge.fault = analysis::CurveReadFault::TooLarge;
    huge.file = "huge.csv";
    huge.limit = analysis::kMaxCurveFileBytes;
    const CurveReadError tooLarge(huge);
    // The English sentence ends with a full stop and the Japanese one has none, as in every case
    // above.
    EXPECT_EQ(
        "huge.csv: the file is larger than 512 MiB, more than any measured curve needs; it "
        "is not read.",
        CurveReadErrorEnglish(tooLarge));
    EXPECT_EQ(
        "「huge.csv」: ファイルが 512 MiB より大きく、測定曲線のファイルとしては大きすぎるため"
        "読み取りません",
        CurveReadErrorJapanese(tooLarge));
}

// How a piece of a file is quoted inside the sentences.
TEST(CurveReadMessagesTest, QuotesValidUtf8AndEscapesTheRest) {
    // Forty copies of a character that takes three bytes in UTF-8: 120 bytes, yet still within the
    // forty-character limit, so the cut counts characters, not bytes.
    const std::string fortyKanji = [] {
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "温";
        return text;
    }();
    // Valid UTF-8 that prints is kept, U+00A0 and a four-byte character included. Controls (C0,
    // DEL and C1) and every byte of an ill-formed sequence (a cut character, a lone continuation
    // byte, Latin-1, an overlong form, a surrogate, a code point above U+10FFFF) become \xHH with
    // upper-case digits; a C1 control is escaped as its two bytes, \xC2\x9B.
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
                 // Forty-one 0x01 bytes give forty \x01 escapes and then the ellipsis: each
                 // escape, four bytes of output, counts as one character toward the limit.
                 std::string escaped;
                 for (int i = 0; i < 40; ++i)
                     escaped += "\\x01";
                 return escaped;
             }() +
             "…\""},
        {"empty", "", "\"\""},
    };
    // QuotedFileText adds the double quotes itself, so even empty text comes back as a pair of
    // quotes.
    for (const auto& c : cases)
        EXPECT_EQ(c.quoted, QuotedFileText(c.text)) << c.name;
}

}  // namespace
}  // namespace tsc
