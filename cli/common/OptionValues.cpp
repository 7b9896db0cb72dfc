/*
 * Reads option text as positive numbers and bounded whole numbers, and splits it into pieces; each
 * failure throws a Complaint that names the option and quotes the text.
 */
#include "cli/common/OptionValues.h"

#include <cmath>
#include <limits>

#include "analysis/reading/CurveNumber.h"

namespace tsc::cli {

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    // Starting with one empty piece makes empty text give {""}, and each separator opens a new
    // piece: "a," gives {"a", ""}.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

double PositiveNumber(const std::string& option, const std::string& text) {
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    if (!value || !std::isfinite(*value) || *value <= 0)
        throw Complaint{option + ": expected a positive number, got '" + text + "'"};
    // Below the smallest normal double the value has lost digits, and products
    // and exponentials of it overflow inside the models.
    if (*value < std::numeric_limits<double>::min())
        throw Complaint{option + ": '" + text +
                        "' is too close to zero to compute with; the smallest value taken is "
                        "about 2.2e-308"};
    return *value;
}

int WholeNumber(const std::string& option, const std::string& text, int low, int high) {
    const std::optional<double> value = analysis::ParseCurveNumber(text, false);
    // The digit test rejects "+3", "-1", "3.0" and "1e2", though they parse as numbers; a long
    // digit string parses above `high` and fails before the cast, so the cast stays within int.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || !value ||
        *value < low || *value > high)
        throw Complaint{option + ": expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", got '" + text + "'"};
    return static_cast<int>(*value);
}

}  // namespace tsc::cli
