/*
 * Turns the text of a measured curve file into kelvin temperatures and currents, and refuses the
 * whole file with a CurveReadError at the first problem, with the message in both English and
 * Japanese. ReadMeasuredCurve loads the bytes and hands them to ParseMeasuredCurve. That function
 * drops the skipped lines, lets RecogniseForm pick the text form, strips header rows in DataRows,
 * picks two columns from the first data row, then reads each row with FieldValue and checks the
 * temperature order. Every failure passes through Fail, which puts the file and line in front of
 * the message.
 */
#include "MeasuredCurve.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "CurveNumber.h"
#include "CurveTextForm.h"

namespace tsc::analysis {

namespace {

// Added to Celsius readings before any check, so 25 °C is tested and stored as 298.15 K.
constexpr double kCelsiusZero_K = 273.15;
// Long enough to recognise the text, short enough to keep the message one line.
constexpr std::size_t kQuotedTextLimit = 40;

// `what` and `japanese` say the same in the two languages; the file and line
// are put before them here.
[[noreturn]] void Fail(const std::string& source, std::size_t line, const std::string& what,
                       const std::string& japanese) {
    const std::string where = line == 0 ? source : source + ", line " + std::to_string(line);
    const std::string japaneseWhere =
        "「" + source + "」" + (line == 0 ? "" : "の " + std::to_string(line) + " 行目");
    throw CurveReadError(where + ": " + what, japaneseWhere + ": " + japanese, source, line);
}

// The C library's reason is English; the usual ones are said in Japanese.
std::string JapaneseReason(int error) {
    // Only the Japanese message uses this; the English one takes strerror directly, and other
    // codes fall back to its English text.
    switch (error) {
        case ENOENT:
            return "ファイルがありません";
        case EACCES:
        case EPERM:
            return "読み取りの権限がありません";
        case EISDIR:
            return "フォルダです";
        default:
            return std::strerror(error);
    }
}

// A piece of the file inside a message: quoted, shortened, control characters
// shown as \xNN so that a binary file cannot garble the terminal.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    // A 50-byte text keeps its first 40 bytes and ends in …", while a 40-byte one is quoted whole.
    const bool shortened = text.size() > kQuotedTextLimit;
    for (const char c : text.substr(0, kQuotedTextLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        // A tab (0x09) becomes \x09 and DEL becomes \x7F; bytes from 0x80 up pass through, so
        // UTF-8 text stays readable.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // "\xNN" is four characters plus the terminator, which fits the eight-byte buffer.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + (shortened ? "…\"" : "\"");
}

// One data line: its 1-based number and raw text, kept for messages, and its fields as SplitFields
// cut them.
struct Row {
    std::size_t line = 0;
    std::string_view text;
    std::vector<std::string> fields;
};

// Counts the fields that ParseCurveNumber accepts under the form's decimal-comma setting.
std::size_t NumberCount(const std::vector<std::string>& fields, const CurveTextForm& form) {
    std::size_t count = 0;
    for (const std::string& field : fields)
        if (ParseCurveNumber(field, form.decimalComma))
            ++count;
    return count;
}

// Names, units and notes such as "Heating rate 2 K/min" above the data. A line
// that starts with a number is meant as data ("200", "200,abc"), and a line
// with two numbers may be: both stay data, to be read or refused.
bool IsHeaderLine(const std::vector<std::string>& fields, const CurveTextForm& form) {
    // "T,I" has no number and is a header; "Rate,2" has one number, not the first field, and is a
    // header too; "200,abc" starts with its only number and stays data.
    const std::size_t numbers = NumberCount(fields, form);
    return numbers == 0 || (numbers == 1 && !ParseCurveNumber(fields.front(), form.decimalComma));
}

bool AllEmpty(const std::vector<std::string>& fields) {
    for (const std::string& field : fields)
        if (!field.empty())
            return false;
    return true;
}

// The data rows of the file: comments, blank lines and the header left out.
std::vector<Row> DataRows(const std::vector<TextLine>& dataLines, const CurveTextForm& form,
                          const std::string& source) {
    std::vector<Row> rows;
    for (const TextLine& line : dataLines) {
        std::optional<std::vector<std::string>> fields = SplitFields(line.text, form);
        // The header: the first line when it cannot be cut up (a stray quote, the
        // listing's own title), and the header lines before the data.
        const bool first = &line == &dataLines.front();
        // Headers are only looked for before the first data row; a header-like line after data is
        // kept and later refused by FieldValue. An unsplittable line is passed over only when it
        // is the very first kept line.
        if (rows.empty() && ((first && !fields) || (fields && IsHeaderLine(*fields, form))))
            continue;
        if (!fields) {
            // The listing form gets its own message because its point lines have a fixed layout.
            if (form.listing)
                Fail(
                    source, line.number,
                    "this is not a point line of the listing (\"T  [k]  I  [A]\"): " +
                        Quoted(line.text) + ".",
                    "結果の一覧の点の行 (\"T  [k]  I  [A]\") ではありません: " + Quoted(line.text));
            // Fail never returns, so *fields below is only reached with a value.
            Fail(source, line.number,
                 "a quoted field is not closed or is followed by other text: " + Quoted(line.text) +
                     ".",
                 "引用符で囲んだ欄が閉じていないか、その後ろに別の文字があります: " +
                     Quoted(line.text));
        }
        // Rows of empty fields are dropped wherever they occur, even between data rows.
        if (AllEmpty(*fields))  // a spreadsheet's row of empty cells
            continue;
        rows.push_back({line.number, line.text, std::move(*fields)});
    }
    return rows;
}

// 0-based columns of temperature and current.
std::pair<std::size_t, std::size_t> ChosenColumns(const Row& firstRow, const CurveTextForm& form,
                                                  const CurveReadOptions& options,
                                                  const std::string& source) {
    // CheckOptions has already refused numbers below 1, so subtracting 1 cannot wrap; (2, 3)
    // becomes columns 1 and 2.
    if (options.columns)
        return {static_cast<std::size_t>(options.columns->first - 1),
                static_cast<std::size_t>(options.columns->second - 1)};
    std::vector<std::size_t> numeric;
    // Only the first data row decides. For "a, 300, x, 2e-12, 7" the columns are 1 and 3, and the
    // search stops after the second number.
    for (std::size_t i = 0; i < firstRow.fields.size() && numeric.size() < 2; ++i)
        if (ParseCurveNumber(firstRow.fields[i], form.decimalComma))
            numeric.push_back(i);
    if (numeric.size() < 2)
        Fail(source, firstRow.line,
             "the first line of data holds fewer than two numbers (temperature and current): " +
                 Quoted(firstRow.text) + ".",
             "データの最初の行に温度と電流の 2 つの数がありません: " + Quoted(firstRow.text));
    return {numeric[0], numeric[1]};
}

// What a column holds, in the two languages of the messages.
struct Quantity {
    const char* english;
    const char* japanese;
};
constexpr Quantity kTemperature{"temperature", "温度"};
constexpr Quantity kCurrent{"current", "電流"};

double FieldValue(const Row& row, std::size_t column, const Quantity& quantity,
                  const CurveTextForm& form, const std::string& source) {
    const std::string number = std::to_string(column + 1);
    const std::string columnName = "column " + number;
    const std::string english = quantity.english;
    const std::string japanese = quantity.japanese;
    // A later row shorter than the first is refused here rather than skipped.
    if (column >= row.fields.size())
        Fail(source, row.line,
             "the line has " + std::to_string(row.fields.size()) + " column" +
                 (row.fields.size() == 1 ? "" : "s") + ", so " + columnName + " (the " + english +
                 ") is missing.",
             "この行は " + std::to_string(row.fields.size()) + " 列しかないため、" + number +
                 " 列目 (" + japanese + ") がありません");
    const std::string& text = row.fields[column];
    const std::optional<double> value = ParseCurveNumber(text, form.decimalComma);
    if (!value)
        Fail(source, row.line,
             "the " + english + " in " + columnName + ", " + Quoted(text) + ", is not a number.",
             number + " 列目の" + japanese + " " + Quoted(text) + " は数ではありません");
    // Keeps any infinite or NaN result of the parser away from the curve, whatever spelling
    // produced it.
    if (!std::isfinite(*value))
        Fail(source, row.line, "the " + english + " " + Quoted(text) + " is not a finite number.",
             japanese + " " + Quoted(text) + " は有限の数ではありません");
    return *value;
}

void CheckOptions(const CurveReadOptions& options, const std::string& source) {
    // Pairs such as (0, 3) or (2, 2) are refused before the file is touched, so a bad option is
    // reported even for a missing file.
    if (options.columns && (options.columns->first < 1 || options.columns->second < 1 ||
                            options.columns->first == options.columns->second))
        Fail(source, 0,
             "the columns of temperature and current must be two different numbers "
             "from 1 on.",
             "温度と電流の列は 1 以上の異なる 2 つの番号で指定してください");
}

}  // namespace

MeasuredCurve ParseMeasuredCurve(std::string_view text, const std::string& source,
                                 const CurveReadOptions& options) {
    CheckOptions(options, source);
    // Detects UTF-16 only by its byte-order mark, in either byte order.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        Fail(source, 0, "the file is UTF-16 text; save it as UTF-8 or plain ASCII text.",
             "ファイルが UTF-16 のテキストです。UTF-8 か ASCII のテキストとして保存してください");

    std::vector<TextLine> dataLines;
    for (const TextLine& line : SplitIntoLines(text)) {
        // Checked before the skip test, so a comment line that holds a zero byte still fails.
        if (line.text.find('\0') != std::string_view::npos)
            Fail(source, line.number, "the line holds a zero byte: this is not a text file.",
                 "この行に値 0 のバイトがあります。テキスト ファイルではありません");
        // Lines that IsSkippedLine accepts never reach form recognition or the header test.
        if (!IsSkippedLine(line.text))
            dataLines.push_back(line);
    }
    if (dataLines.empty())
        Fail(source, 0, "the file holds no data.", "ファイルにデータがありません");

    const CurveTextForm form = RecogniseForm(dataLines);
    const std::vector<Row> rows = DataRows(dataLines, form, source);
    // Every kept line was taken as header; the message quotes the first of them.
    if (rows.empty())
        Fail(source, 0,
             "the file holds no data, only the line " + Quoted(dataLines.front().text) + ".",
             "ファイルにデータがなく、" + Quoted(dataLines.front().text) + " の行だけがあります");
    const auto [temperatureColumn, currentColumn] =
        ChosenColumns(rows.front(), form, options, source);
    // The unit is used only in messages, beside the field as written, so a Celsius reading is
    // shown in °C and not converted.
    const char* const unit = options.unit == TemperatureUnit::Celsius ? " °C" : " K";

    MeasuredCurve curve;
    curve.source = source;
    curve.T.reserve(rows.size());
    curve.I.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const double read = FieldValue(row, temperatureColumn, kTemperature, form, source);
        const double T = options.unit == TemperatureUnit::Celsius ? read + kCelsiusZero_K : read;
        const double I = FieldValue(row, currentColumn, kCurrent, form, source);
        const std::string& shown = row.fields[temperatureColumn];
        // The test is on the converted value: -300 °C gives -26.85 K and is refused.
        if (!(T > 0))
            Fail(source, row.line,
                 "the temperature " + shown + unit + " is not above absolute zero.",
                 "温度 " + shown + unit + " は絶対零度以下です");
        // Temperatures must rise strictly: 300 followed by 300 fails, as does any step down.
        if (r > 0 && !(T > curve.T.back())) {
            const Row& previous = rows[r - 1];
            const std::string& previousShown = previous.fields[temperatureColumn];
            const std::string previousLine = std::to_string(previous.line);
            std::string message = "the temperature " + shown + unit + " is not above the " +
                                  previousShown + unit + " of line " + previousLine +
                                  "; the temperatures of a curve must increase from line to line.";
            std::string japanese =
                "温度 " + shown + unit + " が " + previousLine + " 行目の " + previousShown + unit +
                " より高くありません。曲線の温度は行ごとに上がっていなければなりません";
            // In a listing, a second run starts again at low temperatures, which is what trips
            // this check.
            if (form.listing) {
                message += " The listing holds more than one run: keep only the run to fit.";
                japanese +=
                    "。結果の一覧に複数の測定があります。フィットする測定だけを残してください";
            }
            Fail(source, row.line, message, japanese);
        }
        curve.T.push_back(T);
        // Only the current is negated, and only after both checks have passed.
        curve.I.push_back(options.invert ? -I : I);
    }
    return curve;
}

MeasuredCurve ReadMeasuredCurve(const std::string& path, const CurveReadOptions& options) {
    CheckOptions(options, path);
    // The deleter closes the file on every exit, including the throws from Fail. Binary mode hands
    // the bytes over unchanged, line ends included.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file) {
        // errno is copied at once, before string building or other calls can overwrite it.
        const int error = errno;
        Fail(path, 0, std::string("the file cannot be opened: ") + std::strerror(error) + ".",
             "ファイルを開けません: " + JapaneseReason(error));
    }
    std::string text;
    char buffer[1 << 16];
    std::size_t count;
    // Reads 64 KiB at a time until fread returns 0; ferror then tells a read error apart from the
    // end of the file.
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, count);
    if (std::ferror(file.get())) {
        const int error = errno;
        Fail(path, 0, std::string("the file cannot be read: ") + std::strerror(error) + ".",
             "ファイルを読み取れません: " + JapaneseReason(error));
    }
    // The path as given becomes the curve's source and the name used in every message.
    return ParseMeasuredCurve(text, path, options);
}

}  // namespace tsc::analysis
