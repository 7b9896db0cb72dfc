/*
 * Holds the small text pieces the English reports share: figures with units, values with their
 * errors, JSON strings and arrays, the background line, a peak's flag words and CSV fields. Each
 * function works on its arguments alone and keeps no state.
 */
#include "presentation/reports/ReportText.h"

#include <cmath>

#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

std::string FigureText(double value, int significant, std::string_view unit) {
    // NaN or infinity reads "undefined" and is written without the unit.
    if (!std::isfinite(value))
        return "undefined";
    return SignificantDigits(value, significant) + std::string(unit);
}

std::string ReportValue(double value, double error) {
    return ValueWithError(value, error, ErrorTextStyle::Report);
}

std::string JsonString(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += std::string("\\u00") + kHex[byte >> 4] + kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string JsonArray(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + JsonNumber(values[i]);
    return text + "]";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string text = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        text += (i == 0 ? "" : ", ") + JsonString(texts[i]);
    return text + "]";
}

std::string BackgroundText(const analysis::BackgroundResult& background) {
    std::string text(analysis::BackgroundName(background.kind));
    // With no background, no formula or coefficients follow the name.
    if (background.kind == analysis::BackgroundKind::None)
        return text;
    text += ", " + std::string(analysis::BackgroundFormula(background.kind)) + ":";
    static const char* const kNames[] = {"A", "B", "C"};
    // At most three coefficients are written, named A, B and C. A value with no matching error is
    // passed to ReportValue with an error of 0.
    for (std::size_t i = 0; i < background.values.size() && i < 3; ++i) {
        const double error = i < background.stderrs.size() ? background.stderrs[i] : 0;
        text += std::string(i == 0 ? " " : ", ") + kNames[i] + " = " +
                ReportValue(background.values[i], error);
    }
    return text;
}

std::vector<std::string> FlagWords(const analysis::PeakResult& peak) {
    std::vector<std::string> words;
    for (analysis::PeakFlag flag : peak.flags)
        words.push_back(PeakFlagEnglish(flag));
    return words;
}

std::string CsvField(const std::string& text) {
    // Text is quoted only when it holds a comma, a quote, a CR or an LF. Inside the quotes each
    // quote is doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char ch : text)
        quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

}  // namespace tsc
