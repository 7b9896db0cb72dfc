/*
 * Checks the curve reader against in-memory text and real files. ParseMeasuredCurve gets a text, a
 * source name and options. Each layout case must give exactly the listed temperatures and
 * currents, and each bad text must throw a CurveReadError with the expected fault, line number and
 * source name. ReadMeasuredCurve is then run on files in the test's temporary folder: files that
 * cannot be opened or read, a file whose CR LF pairs straddle the 64 KiB blocks it is read in, an
 * endless device and a sparse file over the size limit.
 */
#include "analysis/reading/MeasuredCurve.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "TestSupport.h"

namespace tsc::analysis {
namespace {

using namespace std::string_view_literals;

// One readable text with the temperatures and currents it must give; cases that leave out the
// options use default-constructed ones.
struct ReadCase {
    const char* name;
    const char* text;
    std::vector<double> T, I;
    CurveReadOptions options = {};
};

TEST(MeasuredCurveTest, ReadsEachForm) {
    // Options are given in order as columns, unit and inversion, then a last field left empty;
    // with Celsius each temperature reads 273.15 higher, so -50 becomes 223.15 K in the celsius
    // case.
    const CurveReadOptions celsius{std::nullopt, TemperatureUnit::Celsius, false, std::nullopt};
    const CurveReadOptions inverted{std::nullopt, TemperatureUnit::Kelvin, true, std::nullopt};
    const CurveReadOptions columns32{std::pair{3, 2}, TemperatureUnit::Kelvin, false, std::nullopt};
    // The cases expect title, unit and note lines above the data to be passed over. They also
    // expect a comma to be read as a decimal mark wherever quotes, a semicolon or tab separator,
    // or a title row's column count make that plain.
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
         CurveReadOptions{std::pair{1, 3}, TemperatureUnit::Kelvin, false, std::nullopt}},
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
        // Both lengths are checked, so a curve whose two columns differ in length fails here
        // before any value is compared.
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
    // A string_view rather than a C string, so the binary and UTF-16 cases keep the zero bytes
    // their sv literals hold; a const char* would end the text at the first zero.
    std::string_view text;
    std::size_t line;  // 0: the file as a whole
    CurveReadFault fault;
    CurveReadOptions options = {};
};

// A second line of 1 MiB and one byte more.
const std::string kLongLine = "200,1\n" + std::string(kMaxCurveLineBytes + 1, '1') + ",2\n";

// Each fault with the line it lies on; the sentences that say them are
// compared in CurveReadMessagesTest, on the same files.
TEST(MeasuredCurveTest, RefusesBadFilesNamingTheLine) {
    // Asks for a fourth column in three-column lines, so the very first data line is refused.
    const CurveReadOptions columns14{std::pair{1, 4}, TemperatureUnit::Kelvin, false, std::nullopt};
    // With Celsius, -300 lies below -273.15 and must be refused as below absolute zero.
    const CurveReadOptions celsius{std::nullopt, TemperatureUnit::Celsius, false, std::nullopt};
    const ErrorCase cases[] = {
        {"empty", "", 0, CurveReadFault::NoData},
        {"comments only", "# nothing\n\n", 0, CurveReadFault::NoData},
        {"header only", "T,I\n", 0, CurveReadFault::OnlyHeader},
        {"not a number", "T,I\n200,1\n201,x\n", 3, CurveReadFault::NotANumber},
        {"one number", "200\n201\n", 1, CurveReadFault::TooFewNumbers},
        {"a broken first row", "T,I\n200,abc\n201,2\n", 2, CurveReadFault::TooFewNumbers},
        {"words after the data", "T,I\n200,1\nend\n", 3, CurveReadFault::NotANumber},
        {"missing column", "200,1\n201\n", 2, CurveReadFault::MissingColumn},
        {"chosen column missing", "200,1,2\n201,1,2\n", 1, CurveReadFault::MissingColumn,
         columns14},
        {"temperature falls", "200,1\n# note\n199,2\n", 3, CurveReadFault::NotIncreasing},
        {"temperature repeats", "200,1\n200,2\n", 2, CurveReadFault::NotIncreasing},
        {"two runs of a listing",
         "200  [k]       1E-20  [A]\n201  [k]       2E-20  [A]\n200  [k]       1E-20  [A]\n", 3,
         CurveReadFault::NotIncreasing},
        {"listing with an overflow", "200  [k]       1E-20  [A]\n201  [k]       INF  [A]\n", 2,
         CurveReadFault::NotFinite},
        {"typed text in a listing", "200  [k]       1E-20  [A]\nabc\n", 2,
         CurveReadFault::NotAListingLine},
        {"NaN temperature", "200,1\nnan,2\n", 2, CurveReadFault::NotFinite},
        {"below absolute zero", "-300,1\n", 1, CurveReadFault::BelowAbsoluteZero, celsius},
        {"unclosed quote", "200,1\n\"201,2\n", 2, CurveReadFault::BrokenQuote},
        {"binary", "200,1\n2\0\x1b,1\n"sv, 2, CurveReadFault::ZeroByte},
        {"UTF-16",
         "\xFF\xFE"
         "2\0"
         "0\0"sv,
         0, CurveReadFault::Utf16},
        {"control characters quoted", "200,1\n201,\x1b[2J\n", 2, CurveReadFault::NotANumber},
        // Read as columns these were T = 200, I = 5 on every line.
        {"decimal commas between commas", "T,I\n200,5,0,000000e+00\n201,0,1,500000e-12\n", 2,
         CurveReadFault::AmbiguousDecimalComma},
        {"decimal commas and exponents between commas", "200,5,1,5E-12\n201,5,2,5E-12\n", 1,
         CurveReadFault::AmbiguousDecimalComma},
        // As likely four columns as 200.5 K and 1.5 with decimal commas.
        {"four whole numbers without titles", "200,5,1,5\n201,5,1,5\n", 1,
         CurveReadFault::AmbiguousDecimalComma},
        // Integer temperatures and currents with a decimal comma: was I = 63.
        {"whole temperature, decimal-comma current", "399,63,2\n400,64,5\n", 1,
         CurveReadFault::AmbiguousDecimalComma},
        {"more numbers than titles", "T,I\n399,63,2\n400,64,5\n", 2,
         CurveReadFault::AmbiguousDecimalComma},
        // "301,5,0.3433" in a file of points: was T = 301, I = 5.
        {"a decimal comma among points", "T,I\n300.5,0.3433\n301,5,0.3433\n302.5,0.3501\n", 3,
         CurveReadFault::AmbiguousDecimalComma},
        {"a decimal comma after the lines that decide the layout",
         "300.5,0.3\n301.5,0.3\n302.5,0.3\n303.5,0.3\n304.5,0.3\n305.5,0.3\n306.5,0.3\n"
         "307.5,0.3\n308.5,0.3\n309.5,0.3\n310.5,0.3\n311.5,0.3\n312.5,0.3\n313.5,0.3\n"
         "314.5,0.3\n315.5,0.3\n316.5,0.3\n317.5,0.3\n318.5,0.3\n319.5,0.3\n320,5,0.3\n",
         21, CurveReadFault::ColumnCountChanged},
        {"two fields among three", "T,I,R\n200,1,3\n201,2\n202,3,3\n", 3,
         CurveReadFault::ColumnCountChanged},
        {"decimal point among decimal commas", "T;I\n200,5;1,5\n201.5;2,5\n", 3,
         CurveReadFault::MixedDecimalMarks},
        // Every line looked like a header: the first that starts as a number is named.
        {"hexadecimal numbers", "T,I\n0x10,0x20\n0x11,0x21\n", 2, CurveReadFault::NotANumber},
        {"too small", "200,1\n201,1e-400\n", 2, CurveReadFault::OutOfRange},
        {"too large, first line", "T,I\n1e309,1\n", 2, CurveReadFault::OutOfRange},
        {"only out of range", "1e-400,1e309\n", 1, CurveReadFault::OutOfRange},
        {"a line longer than any curve needs", kLongLine, 2, CurveReadFault::LineTooLong},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only CurveReadError is caught; any other exception escapes to the test framework and
        // fails the case.
        try {
            ParseMeasuredCurve(c.text, "d.csv", c.options);
            ADD_FAILURE() << "read without an error";
        } catch (const CurveReadError& error) {
            EXPECT_EQ(c.fault, error.fault());
            EXPECT_EQ(c.line, error.line());
            EXPECT_EQ("d.csv", error.file());
        }
    }
}

TEST(MeasuredCurveTest, ReadsFilesAndNamesTheOneThatCannotBeRead) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "curves";
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "good.csv").string();
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before it is read.
    std::ofstream(good) << "200,1\n201,2\n";
    EXPECT_EQ(2u, ReadMeasuredCurve(good).size());

    const std::string missing = (folder / "missing.csv").string();
    const std::string unreadable = folder.string();  // a folder opens, but does not read
    // Each path that cannot be read, with its fault and the errno value the error's facts must
    // report.
    const struct {
        std::string path;
        CurveReadFault fault;
        int errorNumber;
    } cases[] = {{missing, CurveReadFault::CannotOpen, ENOENT},
                 {unreadable, CurveReadFault::CannotRead, EISDIR}};
    for (const auto& c : cases) {
        try {
            ReadMeasuredCurve(c.path);
            ADD_FAILURE() << c.path;
        } catch (const CurveReadError& error) {
            EXPECT_EQ(c.path, error.file());
            EXPECT_EQ(0u, error.line());
            EXPECT_EQ(c.fault, error.fault());
            EXPECT_EQ(c.errorNumber, error.facts().errorNumber);
        }
    }
}

// The file is read a block at a time: a line, and a CR LF, cut by the end of a
// block must read as one. 64 KiB blocks; the lines are padded to put a CR last.
TEST(MeasuredCurveTest, ReadsLinesAcrossTheBlocksOfTheFile) {
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::string rows;
    // Starts at 1 for the header line, so after the loop it equals the header plus one per row,
    // which is also the line number of the last row; the rows fill more than two blocks.
    std::size_t lines = 1;
    for (int T = 200; rows.size() < 2 * kBlock; ++T, ++lines)
        rows += std::to_string(T) + ",1.5e-12\r\n";
    // The header's padding moves the CR of some row to the block's last byte.
    const std::size_t header = std::string("T,I\r\n").size();
    // The last CR in the rows at or before offset kBlock - 1 - header, the one that must land on
    // the block's last byte once the header is in front.
    const std::size_t crBefore = rows.rfind('\r', kBlock - 1 - header);
    // Padding the header with kBlock - 1 - header - crBefore spaces puts that CR at offset kBlock
    // - 1: with crBefore 65520, 10 spaces make a 15-byte header and the CR lands at 15 + 65520 =
    // 65535. The final x,1 line must then fail as not a number.
    const std::string text =
        "T,I" + std::string(kBlock - 1 - header - crBefore, ' ') + "\r\n" + rows + "x,1\r\n";
    // Guards the arithmetic: without a CR in the first block's last byte the test would not cut a
    // CR LF.
    ASSERT_EQ('\r', text[kBlock - 1]);

    const auto path = std::filesystem::path(testing::TempDir()) / "blocks.csv";
    // Binary mode writes the CR LF pairs byte for byte, so the offsets computed above hold in the
    // file.
    std::ofstream(path, std::ios::binary) << text;
    try {
        ReadMeasuredCurve(path.string());
        ADD_FAILURE() << "the last line was read";
    } catch (const CurveReadError& error) {
        EXPECT_EQ(CurveReadFault::NotANumber, error.fault());
        // The x line follows the header and lines - 1 rows, so it is line lines + 1; a CR LF split
        // at the block edge that was read as two breaks would shift this number.
        EXPECT_EQ(lines + 1, error.line());
    }
    // Rewrites the file without its last five bytes, the x,1 line, so every row reads and the
    // curve holds one point per row.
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
    // Extends the small file to one byte over the limit without writing those bytes, so the
    // refusal can come from the size alone; the error's facts must report the limit.
    std::filesystem::resize_file(path, kMaxCurveFileBytes + 1);
    try {
        ReadMeasuredCurve(path.string());
        ADD_FAILURE() << "a file over the limit read";
    } catch (const CurveReadError& error) {
        EXPECT_EQ(CurveReadFault::TooLarge, error.fault());
        EXPECT_EQ(kMaxCurveFileBytes, error.facts().limit);
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tsc::analysis
