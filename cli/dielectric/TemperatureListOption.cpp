/*
 * Turns a comma-separated list of temperatures, one per file, into kelvin. The count is checked
 * first, then each piece is parsed, converted from the curves' unit and required to lie above 0 K;
 * each fault is a Complaint naming the option.
 */
#include "cli/dielectric/TemperatureListOption.h"

#include <cmath>
#include <optional>

#include "analysis/reading/CurveNumber.h"
#include "cli/common/OptionValues.h"
#include "presentation/messages/EnglishCount.h"

namespace tsc::cli {

std::vector<double> TemperatureList(const std::string& option, const std::string& text,
                                    analysis::TemperatureUnit unit, std::size_t files) {
    const std::vector<std::string> pieces = SplitAt(text, ',');
    // The count is checked before any piece is parsed, so "300" given for two files fails on the
    // count whatever its value.
    if (pieces.size() != files)
        throw Complaint{option + ": " +
                        Counted(static_cast<long long>(pieces.size()), "temperature") +
                        " given for " + Counted(static_cast<long long>(files), "file") +
                        "; give one per file, in the order of the files"};
    const bool celsius = unit == analysis::TemperatureUnit::Celsius;
    std::vector<double> kelvin;
    for (const std::string& piece : pieces) {
        const std::optional<double> value = analysis::ParseCurveNumber(piece, false);
        if (!value || !std::isfinite(*value))
            throw Complaint{option + ": expected a temperature, got '" + piece + "'"};
        // The check is made after conversion, in kelvin. For example, -300 °C is -26.85 K and is
        // refused, with the message quoting the piece in the unit it was written in. Written as
        // !(T > 0), the check also refuses NaN.
        const double T = analysis::KelvinFrom(*value, unit);
        if (!(T > 0))
            throw Complaint{option + ": '" + piece + "' " + (celsius ? "°C" : "K") +
                            " lies at or below absolute zero"};
        kelvin.push_back(T);
    }
    return kelvin;
}

}  // namespace tsc::cli
