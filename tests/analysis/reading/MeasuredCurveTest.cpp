#include "analysis/reading/MeasuredCurve.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "TestSupport.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"
#include "presentation/messages/CurveReadMessages.h"

namespace tsc::analysis {
namespace {

using namespace std::string_view_literals;

struct ReadCase {
    const char* name;
    const char* text;
    std::vector<double> T, I;
    CurveReadOptions options = {};
};

TEST(MeasuredCurveTest, ReadsEachForm) {
    const CurveReadOptions celsius{std::nullopt, TemperatureUnit::Celsius, false};
    const CurveReadOptions inverted{std::nullopt, TemperatureUnit::Kelvin, true};
    const CurveReadOptions columns32{std::pair{3, 2}, TemperatureUnit::Kelvin, false};
    const ReadCase cases[] = {
        {"comma", "200,1e-12\n201,2e-12\n", {200, 201}, {1e-12, 2e-12}},
        {"comma and blanks", "200, 1e-12\n201 , 2e-12\n", {200, 201}, {1e-12, 2e-12}},
        {"comma, quoted decimal commas",
         "T,I\n\"200,5\",\"1,5E-12\"\n\"201,5\",2E-12\n",
         {200.5, 201.5},
         {1.5e-12, 2e-12}},
        // A title row that counts four columns settles "200,5,1,5" as columns.
        {"comma, four whole numbers under four titles",
         "T,I,a,b\n200,5,1,5\n201,5,1,5\n",
         {200, 201},
         {5, 5}},
        {"header, CRLF", "T_K,I_A\r\n200,1e-12\r\n201,2e-12\r\n", {200, 201}, {1e-12, 2e-12}},
        {"names and units", "T,I\nK,A\n200,1\n201,2\n", {200, 201}, {1, 2}},
        {"notes above the data",
         "Sample TLD-100 #3\nHeating rate 2 K/s\n  T  I\n200 1\n201 2\n",
         {200, 201},
         {1, 2}},
        {"lone CR", "200,1\r201,2\r", {200, 201}, {1, 2}},
        {"byte-order mark", "\xEF\xBB\xBFT,I\n200,1\n201,2\n", {200, 201}, {1, 2}},
        {"comments, blank lines", "# run 3\n\n200,1\n  # cooled\n201,2\n\n", {200, 201}, {1, 2}},
        {"quoted header and fields",
         "\"T, K\",\"I \"\"A\"\"\"\n\"200\",\"1\"\n201,2\n",
         {200, 201},
         {1, 2}},
        {"semicolon, decimal comma",
         "T;I\n200,5;1,5E-12\n201,5;2,5E-12\n",
         {200.5, 201.5},
         {1.5e-12, 2.5e-12}},
        {"semicolon, quoted decimal comma", "\"200,5\";\"1,5\"\n201;2\n", {200.5, 201}, {1.5, 2}},
        {"tab, decimal comma", "T\tI\n200,5\t1,5\n201\t2\n", {200.5, 201}, {1.5, 2}},
        {"tab, empty field",
         "T\t\tI\n200\t\t1\n201\t\t2\n",
         {200, 201},
         {1, 2},
         CurveReadOptions{std::pair{1, 3}}},
        {"blanks", "  200   1e-12\n201\t 2e-12 \n", {200, 201}, {1e-12, 2e-12}},
        {"blanks, decimal comma", "200,5 1,5\n201,5 2,5\n", {200.5, 201.5}, {1.5, 2.5}},
        {"first two numeric columns", "run,T,I,note\nA,200,1,x\nB,201,2,y\n", {200, 201}, {1, 2}},
        {"empty cells skipped", "time,T,I\n,200,1\n,201,2\n,,\n", {200, 201}, {1, 2}},
        {"columns chosen", "0,1,200\n0,2,201\n", {200, 201}, {1, 2}, columns32},
        {"celsius", "-50,1\n25,2\n", {-50 + 273.15, 25 + 273.15}, {1, 2}, celsius},
        {"inverted", "200,-1\n201,-2\n", {200, 201}, {1, 2}, inverted},
        {"listing",
         "　温度　　　TSC 熱刺激放出電流の値\n\n200  [k]       1.2E-20  [A]\n"
         "201  [k]       0  [A]\n",
         {200, 201},
         {1.2e-20, 0}},
        {"listing, decimal comma",
         "200,5  [k]       1,5E-20  [A]\n201,5  [k]       2E-20  [A]\n",
         {200.5, 201.5},
         {1.5e-20, 2e-20}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasuredCurve curve = ParseMeasuredCurve(c.text, "x.csv", c.options);
        ASSERT_EQ(c.T.size(), curve.size());
        ASSERT_EQ(c.I.size(), curve.I.size());
        for (std::size_t i = 0; i < c.T.size(); ++i) {
            EXPECT_TRUE(test::SameDouble(c.T[i], curve.T[i]));
            EXPECT_TRUE(test::SameDouble(c.I[i], curve.I[i]));
        }
        EXPECT_EQ("x.csv", curve.source);
    }
}

struct ErrorCase {
    const char* name;
    std::string_view text;
    std::size_t line;      // 0: the file as a whole
    const char* message;   // the whole sentence
    const char* japanese;  // the same for the window
    CurveReadOptions options = {};
};

// A second line of 1 MiB and one byte more.
const std::string kLongLine = "200,1\n" + std::string(kMaxCurveLineBytes + 1, '1') + ",2\n";

TEST(MeasuredCurveTest, RefusesBadFilesNamingTheLine) {
    const CurveReadOptions columns14{std::pair{1, 4}, TemperatureUnit::Kelvin, false};
    const CurveReadOptions celsius{std::nullopt, TemperatureUnit::Celsius, false};
    const ErrorCase cases[] = {
        {"empty", "", 0, "d.csv: the file holds no data.",
         "「d.csv」: ファイルにデータがありません"},
        {"comments only", "# nothing\n\n", 0, "d.csv: the file holds no data.",
         "「d.csv」: ファイルにデータがありません"},
        {"header only", "T,I\n", 0, "d.csv: the file holds no data, only the line \"T,I\".",
         "「d.csv」: ファイルにデータがなく、\"T,I\" の行だけがあります"},
        {"not a number", "T,I\n200,1\n201,x\n", 3,
         "d.csv, line 3: the current in column 2, \"x\", is not a number.",
         "「d.csv」の 3 行目: 2 列目の電流 \"x\" は数ではありません"},
        {"one number", "200\n201\n", 1,
         "d.csv, line 1: the first line of data holds fewer than two numbers (temperature and "
         "current): \"200\".",
         "「d.csv」の 1 行目: データの最初の行に温度と電流の 2 つの数がありません: \"200\""},
        {"a broken first row", "T,I\n200,abc\n201,2\n", 2,
         "d.csv, line 2: the first line of data holds fewer than two numbers (temperature and "
         "current): \"200,abc\".",
         "「d.csv」の 2 行目: データの最初の行に温度と電流の 2 つの数がありません: \"200,abc\""},
        {"words after the data", "T,I\n200,1\nend\n", 3,
         "d.csv, line 3: the temperature in column 1, \"end\", is not a number.",
         "「d.csv」の 3 行目: 1 列目の温度 \"end\" は数ではありません"},
        {"missing column", "200,1\n201\n", 2,
         "d.csv, line 2: the line has 1 column, so column 2 (the current) is missing.",
         "「d.csv」の 2 行目: この行は 1 列しかないため、2 列目 (電流) がありません"},
        {"chosen column missing", "200,1,2\n201,1,2\n", 1,
         "d.csv, line 1: the line has 3 columns, so column 4 (the current) is missing.",
         "「d.csv」の 1 行目: この行は 3 列しかないため、4 列目 (電流) がありません", columns14},
        {"temperature falls", "200,1\n# note\n199,2\n", 3,
         "d.csv, line 3: the temperature 199 K is not above the 200 K of line 1; the "
         "temperatures of a curve must increase from line to line.",
         "「d.csv」の 3 行目: 温度 199 K が 1 行目の 200 K より高くありません。曲線の温度は行ごと"
         "に上がっていなければなりません"},
        {"temperature repeats", "200,1\n200,2\n", 2,
         "d.csv, line 2: the temperature 200 K is not above the 200 K of line 1; the "
         "temperatures of a curve must increase from line to line.",
         "「d.csv」の 2 行目: 温度 200 K が 1 行目の 200 K より高くありません。曲線の温度は行ごと"
         "に上がっていなければなりません"},
        {"two runs of a listing",
         "200  [k]       1E-20  [A]\n201  [k]       2E-20  [A]\n200  [k]       1E-20  [A]\n", 3,
         "d.csv, line 3: the temperature 200 K is not above the 201 K of line 2; the "
         "temperatures of a curve must increase from line to line. The listing holds more than "
         "one run: keep only the run to fit.",
         "「d.csv」の 3 行目: 温度 200 K が 2 行目の 201 K より高くありません。曲線の温度は行ごと"
         "に上がっていなければなりません。結果の一覧に複数の測定があります。フィットする測定だけを"
         "残してください"},
        {"listing with an overflow", "200  [k]       1E-20  [A]\n201  [k]       INF  [A]\n", 2,
         "d.csv, line 2: the current \"INF\" is not a finite number.",
         "「d.csv」の 2 行目: 電流 \"INF\" は有限の数ではありません"},
        {"typed text in a listing", "200  [k]       1E-20  [A]\nabc\n", 2,
         "d.csv, line 2: this is not a point line of the listing (\"T  [k]  I  [A]\"): \"abc\".",
         "「d.csv」の 2 行目: 結果の一覧の点の行 (\"T  [k]  I  [A]\") ではありません: \"abc\""},
        {"NaN temperature", "200,1\nnan,2\n", 2,
         "d.csv, line 2: the temperature \"nan\" is not a finite number.",
         "「d.csv」の 2 行目: 温度 \"nan\" は有限の数ではありません"},
        {"below absolute zero", "-300,1\n", 1,
         "d.csv, line 1: the temperature -300 °C is not above absolute zero.",
         "「d.csv」の 1 行目: 温度 -300 °C は絶対零度以下です", celsius},
        {"unclosed quote", "200,1\n\"201,2\n", 2,
         "d.csv, line 2: a quoted field is not closed or is followed by other text: "
         "\"\"201,2\".",
         "「d.csv」の 2 行目: 引用符で囲んだ欄が閉じていないか、その後ろに別の文字があります: "
         "\"\"201,2\""},
        {"binary", "200,1\n2\0\x1b,1\n"sv, 2,
         "d.csv, line 2: the line holds a zero byte: this is not a text file.",
         "「d.csv」の 2 行目: この行に値 0 のバイトがあります。テキスト ファイルではありません"},
        {"UTF-16",
         "\xFF\xFE"
         "2\0"
         "0\0"sv,
         0, "d.csv: the file is UTF-16 text; save it as UTF-8 or plain ASCII text.",
         "「d.csv」: ファイルが UTF-16 のテキストです。UTF-8 か ASCII "
         "のテキストとして保存してください"},
        {"control characters quoted", "200,1\n201,\x1b[2J\n", 2,
         "d.csv, line 2: the current in column 2, \"\\x1B[2J\", is not a number.",
         "「d.csv」の 2 行目: 2 列目の電流 \"\\x1B[2J\" は数ではありません"},
        // Read as columns these were T = 200, I = 5 on every line.
        {"decimal commas between commas", "T,I\n200,5,0,000000e+00\n201,0,1,500000e-12\n", 2,
         "d.csv, line 2: commas separate the columns and seem to be decimal commas as well, so "
         "the line \"200,5,0,000000e+00\" can be read in more than one way. Separate the "
         "columns with ';' or tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 2 行目: コンマが列の区切りにも小数点にも使われているようで、"
         "\"200,5,0,000000e+00\" の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、"
         "数を 1 つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        {"decimal commas and exponents between commas", "200,5,1,5E-12\n201,5,2,5E-12\n", 1,
         "d.csv, line 1: commas separate the columns and seem to be decimal commas as well, so "
         "the line \"200,5,1,5E-12\" can be read in more than one way. Separate the columns "
         "with ';' or tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 1 行目: コンマが列の区切りにも小数点にも使われているようで、"
         "\"200,5,1,5E-12\" の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、"
         "数を 1 つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        // As likely four columns as 200.5 K and 1.5 with decimal commas.
        {"four whole numbers without titles", "200,5,1,5\n201,5,1,5\n", 1,
         "d.csv, line 1: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"200,5,1,5\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 1 行目: コンマが列の区切りにも小数点にも使われているようで、\"200,5,1,5\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        // Integer temperatures and currents with a decimal comma: was I = 63.
        {"whole temperature, decimal-comma current", "399,63,2\n400,64,5\n", 1,
         "d.csv, line 1: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"399,63,2\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 1 行目: コンマが列の区切りにも小数点にも使われているようで、\"399,63,2\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        {"more numbers than titles", "T,I\n399,63,2\n400,64,5\n", 2,
         "d.csv, line 2: commas separate the columns and seem to be decimal commas as well, so the "
         "line \"399,63,2\" can be read in more than one way. Separate the columns with ';' or "
         "tabs, or put each number in double quotes (\"200,5\",\"1,5E-12\").",
         "「d.csv」の 2 行目: コンマが列の区切りにも小数点にも使われているようで、\"399,63,2\" "
         "の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 "
         "つずつ二重引用符で囲んでください (\"200,5\",\"1,5E-12\")"},
        // "301,5,0.3433" in a file of points: was T = 301, I = 5.
        {"a decimal comma among points", "T,I\n300.5,0.3433\n301,5,0.3433\n302.5,0.3501\n", 3,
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
         21,
         "d.csv, line 21: the line \"320,5,0.3\" has 3 columns where the data from line 1 on has "
         "2, so it is not read: correct the line (a decimal comma between commas adds a column; "
         "put such a number in double quotes).",
         "「d.csv」の 21 行目: \"320,5,0.3\" の行は 3 列で、1 行目からのデータの 2 "
         "列と違うため読みません。行を直してください "
         "(コンマ区切りの中の小数点のコンマは列を増やします。そのような数は二重引用符で囲んでくださ"
         "い)"},
        {"two fields among three", "T,I,R\n200,1,3\n201,2\n202,3,3\n", 3,
         "d.csv, line 3: the line \"201,2\" has 2 columns where the data from line 2 on has 3, so "
         "it is not read: correct the line (a decimal comma between commas adds a column; put such "
         "a number in double quotes).",
         "「d.csv」の 3 行目: \"201,2\" の行は 2 列で、2 行目からのデータの 3 "
         "列と違うため読みません。行を直してください "
         "(コンマ区切りの中の小数点のコンマは列を増やします。そのような数は二重引用符で囲んでくださ"
         "い)"},
        {"decimal point among decimal commas", "T;I\n200,5;1,5\n201.5;2,5\n", 3,
         "d.csv, line 3: the temperature in column 1, \"201.5\", is written with a decimal point "
         "where line 2 has \"200,5\", so its value is uncertain: write the column's numbers one "
         "way.",
         "「d.csv」の 3 行目: 1 列目の温度 \"201.5\" は小数点がピリオドですが、2 行目は \"200,5\" "
         "で、値が確かではありません。列の数は 1 つの書き方にそろえてください"},
        // Every line looked like a header: the first that starts as a number is named.
        {"hexadecimal numbers", "T,I\n0x10,0x20\n0x11,0x21\n", 2,
         "d.csv, line 2: the temperature in column 1, \"0x10\", is not a number.",
         "「d.csv」の 2 行目: 1 列目の温度 \"0x10\" は数ではありません"},
        {"too small", "200,1\n201,1e-400\n", 2,
         "d.csv, line 2: the current in column 2, \"1e-400\", is out of range: a number must "
         "be 0 or between about 5e-324 and 1.8e308 in size.",
         "「d.csv」の 2 行目: 2 列目の電流 \"1e-400\" は扱える範囲を外れています。数は 0 か、"
         "大きさが約 5e-324 から 1.8e308 まででなければなりません"},
        {"too large, first line", "T,I\n1e309,1\n", 2,
         "d.csv, line 2: the temperature in column 1, \"1e309\", is out of range: a number "
         "must be 0 or between about 5e-324 and 1.8e308 in size.",
         "「d.csv」の 2 行目: 1 列目の温度 \"1e309\" は扱える範囲を外れています。数は 0 か、"
         "大きさが約 5e-324 から 1.8e308 まででなければなりません"},
        {"only out of range", "1e-400,1e309\n", 1,
         "d.csv, line 1: the temperature in column 1, \"1e-400\", is out of range: a number "
         "must be 0 or between about 5e-324 and 1.8e308 in size.",
         "「d.csv」の 1 行目: 1 列目の温度 \"1e-400\" は扱える範囲を外れています。数は 0 か、"
         "大きさが約 5e-324 から 1.8e308 まででなければなりません"},
        {"a line longer than any curve needs", kLongLine, 2,
         "d.csv, line 2: the line is longer than 1 MiB, more than any line of a curve needs: "
         "this is not a curve file.",
         "「d.csv」の 2 行目: この行は 1 MiB より長く、曲線のファイルの行としては長すぎます。"
         "曲線のファイルではありません"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseMeasuredCurve(c.text, "d.csv", c.options);
            ADD_FAILURE() << "read without an error";
        } catch (const CurveReadError& error) {
            EXPECT_EQ(c.message, CurveReadErrorEnglish(error));
            EXPECT_EQ(c.japanese, CurveReadErrorJapanese(error));
            EXPECT_EQ(c.line, error.line());
            EXPECT_EQ("d.csv", error.file());
        }
    }
}

// What the program itself writes must read back to the very same doubles.
TEST(MeasuredCurveTest, ReadsBackTheProgramsOwnListingAndCsv) {
    const std::vector<TscPoint> points = {
        {200, 1.18859495021980e-20}, {201, 2.5e-19}, {202.5, 1.0 / 3.0}, {203.5, 0}};
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        SetLocaleDecimalSeparator(separator);
        ResultListing listing;
        for (const TscPoint& point : points)
            listing.AppendPoint(point);
        const MeasuredCurve curve = ParseMeasuredCurve(listing.Text(), "listing.txt");
        ASSERT_EQ(points.size(), curve.size());
        // The listing keeps 15 digits; reading must not lose more.
        EXPECT_TRUE(test::SameDouble(0.333333333333333, curve.I[2]));
        EXPECT_TRUE(test::SameDouble(202.5, curve.T[2]));
        EXPECT_TRUE(test::SameDouble(1.18859495021980e-20, curve.I[0]));
    }
    SetLocaleDecimalSeparator('.');

    std::string csv = std::string(kCsvHeader) + "\n";
    for (const TscPoint& point : points)
        csv += FormatCsvRow(point) + "\n";
    const MeasuredCurve curve = ParseMeasuredCurve(csv, "points.csv");
    ASSERT_EQ(points.size(), curve.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(test::SameDouble(points[i].T, curve.T[i]));
        EXPECT_TRUE(test::SameDouble(points[i].I, curve.I[i]));
    }
}

TEST(MeasuredCurveTest, ReadsFilesAndNamesTheOneThatCannotBeRead) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "curves";
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "good.csv").string();
    std::ofstream(good) << "200,1\n201,2\n";
    EXPECT_EQ(2u, ReadMeasuredCurve(good).size());

    const std::string missing = (folder / "missing.csv").string();
    const std::string unreadable = folder.string();  // a folder opens, but does not read
    const struct {
        std::string path;
        std::string japanese;
    } cases[] = {{missing, "ファイルを開けません: ファイルがありません"},
                 {unreadable, "ファイルを読み取れません: フォルダです"}};
    for (const auto& c : cases) {
        try {
            ReadMeasuredCurve(c.path);
            ADD_FAILURE() << c.path;
        } catch (const CurveReadError& error) {
            EXPECT_EQ(c.path, error.file());
            EXPECT_EQ(0u, error.line());
            EXPECT_TRUE(CurveReadErrorEnglish(error).starts_with(c.path + ": the file cannot be"))
                << CurveReadErrorEnglish(error);
            EXPECT_EQ("「" + c.path + "」: " + c.japanese, CurveReadErrorJapanese(error));
        }
    }
}

// The file is read a block at a time: a line, and a CR LF, cut by the end of a
// block must read as one. 64 KiB blocks; the lines are padded to put a CR last.
TEST(MeasuredCurveTest, ReadsLinesAcrossTheBlocksOfTheFile) {
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::string rows;
    std::size_t lines = 1;
    for (int T = 200; rows.size() < 2 * kBlock; ++T, ++lines)
        rows += std::to_string(T) + ",1.5e-12\r\n";
    // The header's padding moves the CR of some row to the block's last byte.
    const std::size_t header = std::string("T,I\r\n").size();
    const std::size_t crBefore = rows.rfind('\r', kBlock - 1 - header);
    const std::string text =
        "T,I" + std::string(kBlock - 1 - header - crBefore, ' ') + "\r\n" + rows + "x,1\r\n";
    ASSERT_EQ('\r', text[kBlock - 1]);

    const auto path = std::filesystem::path(testing::TempDir()) / "blocks.csv";
    std::ofstream(path, std::ios::binary) << text;
    try {
        ReadMeasuredCurve(path.string());
        ADD_FAILURE() << "the last line was read";
    } catch (const CurveReadError& error) {
        EXPECT_EQ(CurveReadFault::NotANumber, error.fault());
        EXPECT_EQ(lines + 1, error.line());
    }
    std::ofstream(path, std::ios::binary) << text.substr(0, text.size() - 5);
    EXPECT_EQ(lines - 1, ReadMeasuredCurve(path.string()).size());
}

// Endless or huge input is refused at once, not after filling the memory.
TEST(MeasuredCurveTest, RefusesEndlessAndHugeFilesEarly) {
    try {
        ReadMeasuredCurve("/dev/zero");
        ADD_FAILURE() << "/dev/zero read";
    } catch (const CurveReadError& error) {
        EXPECT_EQ(CurveReadFault::ZeroByte, error.fault());
        EXPECT_EQ(1u, error.line());
    }
    // A sparse file: its size, not its bytes, is too large.
    const auto path = std::filesystem::path(testing::TempDir()) / "huge.csv";
    std::ofstream(path) << "200,1\n201,2\n";
    std::filesystem::resize_file(path, kMaxCurveFileBytes + 1);
    try {
        ReadMeasuredCurve(path.string());
        ADD_FAILURE() << "a file over the limit read";
    } catch (const CurveReadError& error) {
        EXPECT_EQ(path.string() +
                      ": the file is larger than 512 MiB, more than any measured "
                      "curve needs; it is not read.",
                  CurveReadErrorEnglish(error));
        EXPECT_EQ("「" + path.string() +
                      "」: ファイルが 512 MiB より大きく、測定曲線のファイルとしては大きすぎるため"
                      "読み取りません",
                  CurveReadErrorJapanese(error));
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tsc::analysis
