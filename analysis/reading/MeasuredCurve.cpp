#include "analysis/reading/MeasuredCurve.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "analysis/reading/CurveTextForm.h"
#include "analysis/reading/TextLineSplitter.h"

namespace tsc::analysis {

namespace {

constexpr double kCelsiusZero_K = 273.15;
// Read a block at a time: the file's text is never held whole.
constexpr std::size_t kReadBlockBytes = std::size_t{1} << 16;

std::string Kept(std::string_view text) {
    return std::string(text.substr(0, kCurveReadTextKept));
}

// The facts every fault has; the caller adds those of its kind.
CurveReadFacts Facts(CurveReadFault fault, const std::string& source, std::size_t line = 0,
                     std::string_view text = {}) {
    CurveReadFacts facts;
    facts.fault = fault;
    facts.file = source;
    facts.line = line;
    facts.text = Kept(text);
    return facts;
}

[[noreturn]] void Fail(CurveReadFacts facts) {
    throw CurveReadError(std::move(facts));
}

[[noreturn]] void Fail(CurveReadFault fault, const std::string& source, std::size_t line = 0,
                       std::string_view text = {}) {
    Fail(Facts(fault, source, line, text));
}

void CheckOptions(const CurveReadOptions& options, const std::string& source) {
    if (options.columns && (options.columns->first < 1 || options.columns->second < 1 ||
                            options.columns->first == options.columns->second))
        Fail(CurveReadFault::BadColumnOptions, source);
}

// What the reader needs of a line before the first row of data: is it a header
// (names, units, notes such as "Heating rate 2 K/min"), and which columns hold
// numbers. A line that starts with a number is meant as data ("200",
// "200,abc"), and a line with two numbers may be: both stay data, to be read or
// refused.
struct LineBeforeData {
    std::size_t numbers = 0;
    bool firstIsNumber = false;
    bool allEmpty = true;                     // a spreadsheet's row of empty cells
    std::vector<std::size_t> numericColumns;  // 0-based, the first two
    bool IsHeader() const { return numbers == 0 || (numbers == 1 && !firstIsNumber); }
};

// Reads the lines one at a time into the curve. The form of the text is
// decided on the first lines that hold data, which wait until then.
class CurveReader {
public:
    CurveReader(const std::string& source, const CurveReadOptions& options)
        : m_source(source), m_options(options) {
        m_curve.source = source;
    }

    void Add(const TextLine& line) {
        if (IsSkippedLine(line.text))
            return;
        if (m_form) {
            ReadLine(line);
            return;
        }
        m_waiting.push_back({line.number, std::string(line.text)});
        if (m_waiting.size() == kLinesForForm)
            DecideForm();
    }

    MeasuredCurve Finish() {
        if (!m_form) {
            if (m_waiting.empty())
                Fail(CurveReadFault::NoData, m_source);
            DecideForm();
        }
        FinishCurves();
        if (m_curve.size() == 0) {
            if (m_misreadHeader)
                Fail(std::move(*m_misreadHeader));
            Fail(CurveReadFault::OnlyHeader, m_source, 0, m_firstLineText);
        }
        return std::move(m_curve);
    }

private:
    // A file of several curves names the curve of each row: the curve asked
    // for must be among them, and one must be asked for when there are several.
    void FinishCurves() {
        m_curve.curves = std::max<std::size_t>(m_curvesSeen, 1);
        m_curve.curve = m_options.curve.value_or(1);
        if (m_options.curve && *m_options.curve > m_curve.curves) {
            CurveReadFacts facts = Facts(CurveReadFault::NoSuchCurve, m_source);
            facts.curves = m_curve.curves;
            facts.curve = *m_options.curve;
            Fail(std::move(facts));
        }
        if (!m_options.curve && m_curve.curves > 1) {
            CurveReadFacts facts = Facts(CurveReadFault::SeveralCurves, m_source);
            facts.curves = m_curve.curves;
            facts.column = *m_curveColumn + 1;
            Fail(std::move(facts));
        }
    }

    // The header this program writes for a fit over several curves:
    // "curve,T_K,measured,fitted,...". Its rows are read in the columns it names.
    void NoteCurvesHeader(const TextLine& line) {
        if (m_curveColumn)
            return;
        std::optional<std::size_t> curve, temperature, measured;
        VisitFields(line.text, *m_form, [&](std::size_t index, std::string_view field) {
            if (field == "curve" && index == 0)
                curve = index;
            else if (field == "T_K")
                temperature = index;
            else if (field == "measured")
                measured = index;
        });
        if (!curve || !temperature || !measured)
            return;
        m_curveColumn = curve;
        m_namedColumns = {*temperature, *measured};
    }

    // Enough lines to see past a header and a few odd lines.
    static constexpr std::size_t kLinesForForm = 20;

    struct WaitingLine {
        std::size_t number;
        std::string text;
    };

    void DecideForm() {
        std::vector<TextLine> lines;
        for (const WaitingLine& line : m_waiting)
            lines.push_back({line.number, line.text});
        m_form = RecogniseForm(lines);
        const std::size_t highestColumnChosen =
            m_options.columns ? static_cast<std::size_t>(
                                    std::max(m_options.columns->first, m_options.columns->second))
                              : 0;
        if (const std::optional<TextLine> ambiguous =
                FirstAmbiguousCommaLine(lines, *m_form, highestColumnChosen))
            Fail(CurveReadFault::AmbiguousDecimalComma, m_source, ambiguous->number,
                 ambiguous->text);
        for (const TextLine& line : lines)
            ReadLine(line);
        m_waiting.clear();
        m_waiting.shrink_to_fit();
    }

    void ReadLine(const TextLine& line) {
        const bool first = !m_sawLine;
        m_sawLine = true;
        if (first)
            m_firstLineText = Kept(line.text);
        if (!m_columns && !StartsTheData(line, first))
            return;
        ReadRow(line);
    }

    // Before the data: tells header lines from the first row of data, and
    // chooses the columns on that row; false while the line is not data.
    bool StartsTheData(const TextLine& line, bool first) {
        LineBeforeData scan;
        const CurveTextForm& form = *m_form;
        const std::optional<std::size_t> count =
            VisitFields(line.text, form, [&](std::size_t index, std::string_view field) {
                if (!field.empty())
                    scan.allEmpty = false;
                if (!IsMeantAsNumber(field, form))
                    return;
                ++scan.numbers;
                if (index == 0)
                    scan.firstIsNumber = true;
                if (scan.numericColumns.size() < 2)
                    scan.numericColumns.push_back(index);
            });
        // The header: the first line when it cannot be cut up (a stray quote, the
        // listing's own title), and the header lines before the data.
        if ((first && !count) || (count && scan.IsHeader())) {
            NoteHeader(line);
            if (count)
                NoteCurvesHeader(line);
            return false;
        }
        if (!count)
            FailUnsplittable(line);
        if (scan.allEmpty)
            return false;
        if (m_options.columns) {
            m_columns = {static_cast<std::size_t>(m_options.columns->first - 1),
                         static_cast<std::size_t>(m_options.columns->second - 1)};
        } else if (m_namedColumns) {
            m_columns = m_namedColumns;
        } else {
            if (scan.numericColumns.size() < 2)
                Fail(CurveReadFault::TooFewNumbers, m_source, line.number, line.text);
            m_columns = {scan.numericColumns[0], scan.numericColumns[1]};
        }
        m_fieldCount = *count;
        m_firstRowLine = line.number;
        return true;
    }

    // A header line that starts as a number would in the temperature's column
    // is data not understood ("0x10,0x20"); said when no data follows.
    void NoteHeader(const TextLine& line) {
        if (m_misreadHeader)
            return;
        const std::size_t column =
            m_options.columns ? static_cast<std::size_t>(m_options.columns->first - 1) : 0;
        const CurveTextForm& form = *m_form;
        VisitFields(line.text, form, [&](std::size_t index, std::string_view field) {
            if (index != column || !StartsLikeNumber(field) || FieldNumber(field, form))
                return;
            m_misreadHeader = FieldFacts(IsMeantAsNumber(field, form) ? CurveReadFault::OutOfRange
                                                                      : CurveReadFault::NotANumber,
                                         line.number, column, CurveQuantity::Temperature, field);
        });
    }

    CurveReadFacts FieldFacts(CurveReadFault fault, std::size_t line, std::size_t column,
                              CurveQuantity quantity, std::string_view text) const {
        CurveReadFacts facts = Facts(fault, m_source, line, text);
        facts.column = column + 1;
        facts.quantity = quantity;
        return facts;
    }

    [[noreturn]] void FailUnsplittable(const TextLine& line) const {
        Fail(m_form->listing ? CurveReadFault::NotAListingLine : CurveReadFault::BrokenQuote,
             m_source, line.number, line.text);
    }

    void ReadRow(const TextLine& line) {
        const std::size_t temperatureColumn = m_columns->first;
        const std::size_t currentColumn = m_columns->second;
        bool allEmpty = true;
        const std::optional<std::size_t> count =
            VisitFields(line.text, *m_form, [&](std::size_t index, std::string_view field) {
                if (!field.empty())
                    allEmpty = false;
                if (index == temperatureColumn)
                    m_temperatureText.assign(field);
                else if (index == currentColumn)
                    m_currentText.assign(field);
                if (m_curveColumn && index == *m_curveColumn)
                    m_curveName.assign(field);
            });
        if (!count)
            FailUnsplittable(line);
        if (allEmpty)
            return;
        // The rows of one curve follow each other: a new name starts the next curve.
        if (m_curveColumn) {
            if (m_curvesSeen == 0 || m_curveName != m_previousCurveName) {
                ++m_curvesSeen;
                m_previousCurveName = m_curveName;
            }
            if (m_curvesSeen != m_options.curve.value_or(1))
                return;
        }
        const double read = FieldValue(line.number, *count, temperatureColumn,
                                       CurveQuantity::Temperature, m_temperatureText);
        const double T = KelvinFrom(read, m_options.unit);
        const double I =
            FieldValue(line.number, *count, currentColumn, CurveQuantity::Current, m_currentText);
        if (*count != m_fieldCount) {
            CurveReadFacts facts =
                Facts(CurveReadFault::ColumnCountChanged, m_source, line.number, line.text);
            facts.columnCount = *count;
            facts.fileColumnCount = m_fieldCount;
            facts.previousLine = m_firstRowLine;
            Fail(std::move(facts));
        }
        m_temperatureMark.Check(*this, line.number, temperatureColumn, CurveQuantity::Temperature,
                                m_temperatureText);
        m_currentMark.Check(*this, line.number, currentColumn, CurveQuantity::Current,
                            m_currentText);
        if (!(T > 0)) {
            CurveReadFacts facts =
                Facts(CurveReadFault::BelowAbsoluteZero, m_source, line.number, m_temperatureText);
            facts.unit = m_options.unit;
            Fail(std::move(facts));
        }
        if (m_curve.size() > 0 && !(T > m_curve.T.back())) {
            CurveReadFacts facts =
                Facts(CurveReadFault::NotIncreasing, m_source, line.number, m_temperatureText);
            facts.unit = m_options.unit;
            facts.previousText = m_previousTemperatureText;
            facts.previousLine = m_previousLine;
            facts.listing = m_form->listing;
            Fail(std::move(facts));
        }
        m_curve.T.push_back(T);
        m_curve.I.push_back(m_options.invert ? -I : I);
        m_previousTemperatureText = Kept(m_temperatureText);
        m_previousLine = line.number;
    }

    double FieldValue(std::size_t line, std::size_t count, std::size_t column,
                      CurveQuantity quantity, const std::string& text) const {
        if (column >= count) {
            CurveReadFacts facts =
                FieldFacts(CurveReadFault::MissingColumn, line, column, quantity, {});
            facts.columnCount = count;
            Fail(std::move(facts));
        }
        const std::optional<double> value = FieldNumber(text, *m_form);
        if (!value)
            Fail(FieldFacts(IsMeantAsNumber(text, *m_form) ? CurveReadFault::OutOfRange
                                                           : CurveReadFault::NotANumber,
                            line, column, quantity, text));
        if (!std::isfinite(*value))
            Fail(FieldFacts(CurveReadFault::NotFinite, line, column, quantity, text));
        return *value;
    }

    // How a column writes its fractions: "1.5" and "1,5" in one column make
    // "1,234" a thousand as likely as a fraction, so a file keeps to one mark.
    class DecimalMark {
    public:
        void Check(const CurveReader& reader, std::size_t line, std::size_t column,
                   CurveQuantity quantity, const std::string& text) {
            const bool point = text.find('.') != std::string::npos;
            const bool comma = text.find(',') != std::string::npos;
            if (!point && !comma)
                return;
            if (m_line == 0) {
                m_comma = comma;
                m_line = line;
                m_text = Kept(text);
                return;
            }
            if (comma == m_comma)
                return;
            CurveReadFacts facts =
                reader.FieldFacts(CurveReadFault::MixedDecimalMarks, line, column, quantity, text);
            facts.previousText = m_text;
            facts.previousLine = m_line;
            Fail(std::move(facts));
        }

    private:
        bool m_comma = false;
        std::size_t m_line = 0;  // the first line with a mark in this column
        std::string m_text;
    };

    const std::string& m_source;
    const CurveReadOptions& m_options;
    std::vector<WaitingLine> m_waiting;
    std::optional<CurveTextForm> m_form;
    bool m_sawLine = false;
    std::string m_firstLineText;
    std::optional<CurveReadFacts> m_misreadHeader;
    std::optional<std::pair<std::size_t, std::size_t>> m_columns;  // 0-based: T, I
    // A file of several curves: the column of their names, and the columns of
    // T and the measured current its header names.
    std::optional<std::size_t> m_curveColumn;
    std::optional<std::pair<std::size_t, std::size_t>> m_namedColumns;
    std::size_t m_curvesSeen = 0;
    std::string m_curveName, m_previousCurveName;
    // Every row of data has as many fields as the first; a row with more or
    // fewer is a line written otherwise, never read in a layout of its own.
    std::size_t m_fieldCount = 0;
    std::size_t m_firstRowLine = 0;
    DecimalMark m_temperatureMark;
    DecimalMark m_currentMark;
    // The fields of the row being read, kept between rows to reuse their memory.
    std::string m_temperatureText;
    std::string m_currentText;
    std::string m_previousTemperatureText;
    std::size_t m_previousLine = 0;
    MeasuredCurve m_curve;
};

// Feeds text, a piece at a time, through the checks that need no lines (its
// size, UTF-16, a zero byte) into the splitter and the reader.
class CurveTextFeed {
public:
    CurveTextFeed(const std::string& source, const CurveReadOptions& options)
        : m_source(source), m_reader(source, options), m_lines(kMaxCurveLineBytes) {}

    void Add(std::string_view piece) {
        if (m_size == 0 && (piece.starts_with("\xFF\xFE") || piece.starts_with("\xFE\xFF")))
            Fail(CurveReadFault::Utf16, m_source);
        m_size += piece.size();
        if (m_size > kMaxCurveFileBytes)
            FailTooLarge(m_source);
        const std::size_t zero = piece.find('\0');
        const auto onLine = [this](const TextLine& line) { m_reader.Add(line); };
        if (!m_lines.Add(piece.substr(0, zero), onLine))
            FailLineTooLong();
        if (zero != std::string_view::npos)
            Fail(CurveReadFault::ZeroByte, m_source, m_lines.LineNumber());
    }

    MeasuredCurve Finish() {
        m_lines.Finish([this](const TextLine& line) { m_reader.Add(line); });
        return m_reader.Finish();
    }

    [[noreturn]] static void FailTooLarge(const std::string& source) {
        CurveReadFacts facts = Facts(CurveReadFault::TooLarge, source);
        facts.limit = kMaxCurveFileBytes;
        Fail(std::move(facts));
    }

private:
    [[noreturn]] void FailLineTooLong() const {
        CurveReadFacts facts = Facts(CurveReadFault::LineTooLong, m_source, m_lines.LineNumber());
        facts.limit = kMaxCurveLineBytes;
        Fail(std::move(facts));
    }

    const std::string& m_source;
    CurveReader m_reader;
    TextLineSplitter m_lines;
    std::uint64_t m_size = 0;
};

[[noreturn]] void FailSystem(CurveReadFault fault, const std::string& path, int error) {
    CurveReadFacts facts = Facts(fault, path);
    facts.errorNumber = error;
    Fail(std::move(facts));
}

MeasuredCurve ReadOpenFile(std::FILE* file, const std::string& path,
                           const CurveReadOptions& options) {
    // A regular file too large is refused before a byte of it is read; a
    // stream that has no size (a pipe, a device) when it grows too large.
    struct stat status {};
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) > kMaxCurveFileBytes)
        CurveTextFeed::FailTooLarge(path);
    CurveTextFeed feed(path, options);
    const std::unique_ptr<char[]> buffer(new char[kReadBlockBytes]);
    std::size_t count;
    while ((count = std::fread(buffer.get(), 1, kReadBlockBytes, file)) > 0) {
        if (options.stop != nullptr && options.stop->load())
            throw CurveReadStopped(path);
        feed.Add(std::string_view(buffer.get(), count));
    }
    if (std::ferror(file))
        FailSystem(CurveReadFault::CannotRead, path, errno);
    return feed.Finish();
}

}  // namespace

MeasuredCurve ParseMeasuredCurve(std::string_view text, const std::string& source,
                                 const CurveReadOptions& options) {
    CheckOptions(options, source);
    CurveTextFeed feed(source, options);
    feed.Add(text);
    return feed.Finish();
}

double KelvinFrom(double value, TemperatureUnit unit) {
    return unit == TemperatureUnit::Celsius ? value + kCelsiusZero_K : value;
}

MeasuredCurve ReadMeasuredCurve(const std::string& path, const CurveReadOptions& options) {
    CheckOptions(options, path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file)
        FailSystem(CurveReadFault::CannotOpen, path, errno);
    try {
        return ReadOpenFile(file.get(), path, options);
    } catch (const std::bad_alloc&) {
        Fail(CurveReadFault::OutOfMemory, path);
    }
}

}  // namespace tsc::analysis
