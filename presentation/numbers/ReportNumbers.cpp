#include "presentation/numbers/ReportNumbers.h"

#include <cmath>

#include "presentation/numbers/DecimalDigits.h"

namespace tsc {

std::string JsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    return ToCharsText(value, std::chars_format::general, 17);
}

std::string CsvNumber(double value) {
    return ToCharsText(value);
}

std::string SignificantDigits(double value, int significant) {
    return ToCharsText(value, std::chars_format::general, significant);
}

std::string KelvinText(double T) {
    return SignificantDigits(T, 5) + " K";
}

std::string PercentText(double fraction) {
    return SignificantDigits(100 * fraction, 3) + " %";
}

std::string ElectronVoltText(double E) {
    return SignificantDigits(E, 4) + " eV";
}

}  // namespace tsc
