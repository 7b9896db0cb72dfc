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

constexpr double kCelsiusZero_K = 273.15;
// Long enough to recognise the text, short enough to keep the message one line.
constexpr std::size_t kQuotedTextLimit = 40;

[[noreturn]] void Fail(const std::string& source, std::size_t line, const std::string& what) {
    const std::string where = line == 0 ? source : source + ", line " + std::to_string(line);
    throw CurveReadError(where + ": " + what, source, line);
}

// A piece of the file inside a message: quoted, shortened, control characters
// shown as \xNN so that a binary file cannot garble the terminal.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    const bool shortened = text.size() > kQuotedTextLimit;
    for (const char c : text.substr(0, kQuotedTextLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + (shortened ? "…\"" : "\"");
}

struct Row {
    std::size_t line = 0;
    std::string_view text;
    std::vector<std::string> fields;
};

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
        if (rows.empty() && ((first && !fields) || (fields && IsHeaderLine(*fields, form))))
            continue;
        if (!fields)
            Fail(source, line.number,
                 form.listing ? "this is not a point line of the listing (\"T  [k]  I  [A]\"): " +
                                    Quoted(line.text) + "."
                              : "a quoted field is not closed or is followed by other text: " +
                                    Quoted(line.text) + ".");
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
    if (options.columns)
        return {static_cast<std::size_t>(options.columns->first - 1),
                static_cast<std::size_t>(options.columns->second - 1)};
    std::vector<std::size_t> numeric;
    for (std::size_t i = 0; i < firstRow.fields.size() && numeric.size() < 2; ++i)
        if (ParseCurveNumber(firstRow.fields[i], form.decimalComma))
            numeric.push_back(i);
    if (numeric.size() < 2)
        Fail(source, firstRow.line,
             "the first line of data holds fewer than two numbers (temperature and current): " +
                 Quoted(firstRow.text) + ".");
    return {numeric[0], numeric[1]};
}

double FieldValue(const Row& row, std::size_t column, const char* quantity,
                  const CurveTextForm& form, const std::string& source) {
    const std::string columnName = "column " + std::to_string(column + 1);
    if (column >= row.fields.size())
        Fail(source, row.line,
             "the line has " + std::to_string(row.fields.size()) + " column" +
                 (row.fields.size() == 1 ? "" : "s") + ", so " + columnName + " (the " + quantity +
                 ") is missing.");
    const std::string& text = row.fields[column];
    const std::optional<double> value = ParseCurveNumber(text, form.decimalComma);
    if (!value)
        Fail(source, row.line,
             "the " + std::string(quantity) + " in " + columnName + ", " + Quoted(text) +
                 ", is not a number.");
    if (!std::isfinite(*value))
        Fail(source, row.line,
             "the " + std::string(quantity) + " " + Quoted(text) + " is not a finite number.");
    return *value;
}

void CheckOptions(const CurveReadOptions& options, const std::string& source) {
    if (options.columns && (options.columns->first < 1 || options.columns->second < 1 ||
                            options.columns->first == options.columns->second))
        Fail(source, 0,
             "the columns of temperature and current must be two different numbers "
             "from 1 on.");
}

}  // namespace

MeasuredCurve ParseMeasuredCurve(std::string_view text, const std::string& source,
                                 const CurveReadOptions& options) {
    CheckOptions(options, source);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        Fail(source, 0, "the file is UTF-16 text; save it as UTF-8 or plain ASCII text.");

    std::vector<TextLine> dataLines;
    for (const TextLine& line : SplitIntoLines(text)) {
        if (line.text.find('\0') != std::string_view::npos)
            Fail(source, line.number, "the line holds a zero byte: this is not a text file.");
        if (!IsSkippedLine(line.text))
            dataLines.push_back(line);
    }
    if (dataLines.empty())
        Fail(source, 0, "the file holds no data.");

    const CurveTextForm form = RecogniseForm(dataLines);
    const std::vector<Row> rows = DataRows(dataLines, form, source);
    if (rows.empty())
        Fail(source, 0,
             "the file holds no data, only the line " + Quoted(dataLines.front().text) + ".");
    const auto [temperatureColumn, currentColumn] =
        ChosenColumns(rows.front(), form, options, source);
    const char* const unit = options.unit == TemperatureUnit::Celsius ? " °C" : " K";

    MeasuredCurve curve;
    curve.source = source;
    curve.T.reserve(rows.size());
    curve.I.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const double read = FieldValue(row, temperatureColumn, "temperature", form, source);
        const double T = options.unit == TemperatureUnit::Celsius ? read + kCelsiusZero_K : read;
        const double I = FieldValue(row, currentColumn, "current", form, source);
        const std::string& shown = row.fields[temperatureColumn];
        if (!(T > 0))
            Fail(source, row.line,
                 "the temperature " + shown + unit + " is not above absolute zero.");
        if (r > 0 && !(T > curve.T.back())) {
            const Row& previous = rows[r - 1];
            std::string message = "the temperature " + shown + unit + " is not above the " +
                                  previous.fields[temperatureColumn] + unit + " of line " +
                                  std::to_string(previous.line) +
                                  "; the temperatures of a curve must increase from line to line.";
            if (form.listing)
                message += " The listing holds more than one run: keep only the run to fit.";
            Fail(source, row.line, message);
        }
        curve.T.push_back(T);
        curve.I.push_back(options.invert ? -I : I);
    }
    return curve;
}

MeasuredCurve ReadMeasuredCurve(const std::string& path, const CurveReadOptions& options) {
    CheckOptions(options, path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file)
        Fail(path, 0, std::string("the file cannot be opened: ") + std::strerror(errno) + ".");
    std::string text;
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, count);
    if (std::ferror(file.get()))
        Fail(path, 0, std::string("the file cannot be read: ") + std::strerror(errno) + ".");
    return ParseMeasuredCurve(text, path, options);
}

}  // namespace tsc::analysis
