#pragma once

#include <cstddef>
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

struct CurveReadOptions {
    // 1-based columns of temperature and current; nullopt: the first two numeric ones.
    std::optional<std::pair<int, int>> columns;
    TemperatureUnit unit = TemperatureUnit::Kelvin;
    bool invert = false;  // negate the currents (depolarisation measurements)
};

struct MeasuredCurve {
    std::string source;  // the file's name as the user gave it
    std::vector<double> T;
    std::vector<double> I;
    std::size_t size() const { return T.size(); }
};

// Why a file could not be read. what() is the whole sentence the user sees and
// names the file and, where there is one, the line (1-based; 0: no line);
// japanese() is the same sentence for the window, which speaks Japanese.
class CurveReadError : public std::runtime_error {
public:
    CurveReadError(const std::string& message, std::string file, std::size_t line)
        : std::runtime_error(message), m_file(std::move(file)), m_line(line) {}
    CurveReadError(const std::string& message, std::string japanese, std::string file,
                   std::size_t line)
        : std::runtime_error(message),
          m_japanese(std::move(japanese)),
          m_file(std::move(file)),
          m_line(line) {}
    const std::string& file() const { return m_file; }
    std::size_t line() const { return m_line; }
    // The English sentence where no Japanese one was given.
    std::string japanese() const { return m_japanese.empty() ? what() : m_japanese; }

private:
    std::string m_japanese;
    std::string m_file;
    std::size_t m_line;
};

// Reads the whole file; throws CurveReadError, never returns a partial curve.
MeasuredCurve ReadMeasuredCurve(const std::string& path, const CurveReadOptions& options = {});

// The same for text already in memory; `source` names it in messages.
MeasuredCurve ParseMeasuredCurve(std::string_view text, const std::string& source,
                                 const CurveReadOptions& options = {});

}  // namespace tsc::analysis
