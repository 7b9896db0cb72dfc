#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A measured TSC or glow curve: temperatures in kelvin, strictly increasing, and
// the currents (or intensities) beside them, as read from a file.
namespace tsc::analysis {

enum class TemperatureUnit { Kelvin, Celsius };

// A temperature given in `unit` in kelvin, as the curves' are read:
//   (25, Celsius) -> 298.15   (300, Kelvin) -> 300
double KelvinFrom(double value, TemperatureUnit unit);

struct CurveReadOptions {
    // 1-based columns of temperature and current; nullopt: the first two numeric ones.
    std::optional<std::pair<int, int>> columns;
    TemperatureUnit unit = TemperatureUnit::Kelvin;
    bool invert = false;  // negate the currents (depolarisation measurements)
    // In a file of several curves (a fit over several curves saved as CSV: a
    // column "curve" names each row's), the 1-based curve to read; nullopt:
    // such a file is refused (SeveralCurves), one of a single curve read.
    std::optional<std::size_t> curve;
    // Set (by Ctrl+C, a Cancel button) to stop reading: checked after each
    // block read, and the reading then throws CurveReadStopped.
    const std::atomic<bool>* stop = nullptr;
};

// Reading was stopped by CurveReadOptions::stop before the file's end.
class CurveReadStopped : public std::runtime_error {
public:
    explicit CurveReadStopped(std::string file)
        : std::runtime_error("reading stopped"), m_file(std::move(file)) {}
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

struct MeasuredCurve {
    std::string source;  // the file's name as the user gave it
    std::vector<double> T;
    std::vector<double> I;
    // The curves the file holds, and which of them this is (both 1-based
    // counts): 1 and 1 but in a file of several curves.
    std::size_t curves = 1;
    std::size_t curve = 1;
    std::size_t size() const { return T.size(); }
};

// The largest file read: a curve of a million points is some 30 MB, so this
// leaves room for any measurement while an endless stream (/dev/zero, a pipe
// that never ends) or a wrong file is refused before it fills the memory.
inline constexpr std::uint64_t kMaxCurveFileBytes = std::uint64_t{512} << 20;
// The longest line read: room for thousands of columns of which two are used.
inline constexpr std::size_t kMaxCurveLineBytes = std::size_t{1} << 20;
// The most of a line or field an error keeps for its message.
inline constexpr std::size_t kCurveReadTextKept = 256;

// What went wrong reading a file. The facts each kind fills in are named
// beside it; `file` always, `line` where the fault is on one.
enum class CurveReadFault {
    BadColumnOptions,       // the chosen columns are not two different numbers from 1 on
    CannotOpen,             // errorNumber
    CannotRead,             // errorNumber
    OutOfMemory,            // the curve did not fit into memory
    TooLarge,               // limit (bytes): more than kMaxCurveFileBytes
    Utf16,                  // the text is UTF-16
    ZeroByte,               // line: a byte of value 0, so no text file
    LineTooLong,            // line, limit (bytes)
    NoData,                 // nothing but comments and blank lines
    OnlyHeader,             // text: the first of the lines, none of which is data
    BrokenQuote,            // line, text: a quoted field not closed or followed by more
    NotAListingLine,        // line, text: in the program's listing
    TooFewNumbers,          // line, text: the first line of data
    AmbiguousDecimalComma,  // line, text: decimal commas where commas separate columns
    MissingColumn,          // line, column, quantity, columnCount
    ColumnCountChanged,  // line, text, columnCount, fileColumnCount, previousLine (the first row)
    MixedDecimalMarks,   // line, column, quantity, text, previousText, previousLine
    NotANumber,          // line, column, quantity, text
    OutOfRange,          // line, column, quantity, text: beyond a double's range
    NotFinite,           // line, quantity, text: inf or nan
    BelowAbsoluteZero,   // line, text, unit
    NotIncreasing,       // line, text, unit, previousText, previousLine, listing
    SeveralCurves,       // curves, column (of the names): none chosen among several
    NoSuchCurve,         // curves, curve: the one chosen is beyond those the file holds
};

enum class CurveQuantity { Temperature, Current };

struct CurveReadFacts {
    CurveReadFault fault = CurveReadFault::NoData;
    std::string file;      // as the user gave it
    std::size_t line = 0;  // 1-based; 0: the file as a whole
    // The field or line concerned as the file has it: any bytes, and only its
    // first kCurveReadTextKept bytes, possibly cut inside a character.
    std::string text;
    std::size_t column = 0;  // 1-based
    CurveQuantity quantity = CurveQuantity::Temperature;
    std::size_t columnCount = 0;      // the columns the line has
    std::size_t fileColumnCount = 0;  // the columns of the file's first row of data
    TemperatureUnit unit = TemperatureUnit::Kelvin;
    std::string previousText;      // the temperature of the line before, as written
    std::size_t previousLine = 0;  // and that line's number
    bool listing = false;          // the file is the program's own listing
    std::uint64_t limit = 0;       // bytes
    int errorNumber = 0;           // errno of the failed open or read
    std::size_t curves = 0;        // the curves the file holds
    std::size_t curve = 0;         // the curve chosen, 1-based
};

// Why a file could not be read. It carries facts, no sentence: tscsim-cli and
// the window say them in their languages (presentation/CurveReadMessages.h).
// what() is a technical tag for logs, not for users.
class CurveReadError : public std::runtime_error {
public:
    explicit CurveReadError(CurveReadFacts facts)
        : std::runtime_error("measured curve not read"), m_facts(std::move(facts)) {}
    const CurveReadFacts& facts() const { return m_facts; }
    CurveReadFault fault() const { return m_facts.fault; }
    const std::string& file() const { return m_facts.file; }
    std::size_t line() const { return m_facts.line; }

private:
    CurveReadFacts m_facts;
};

// Reads the whole file, a block at a time, checking each line as it comes, so
// that a wrong file is refused at its first wrong line and memory holds only the
// two columns read; throws CurveReadError, never returns a partial curve.
MeasuredCurve ReadMeasuredCurve(const std::string& path, const CurveReadOptions& options = {});

// The same for text already in memory; `source` names it in messages.
MeasuredCurve ParseMeasuredCurve(std::string_view text, const std::string& source,
                                 const CurveReadOptions& options = {});

}  // namespace tsc::analysis
