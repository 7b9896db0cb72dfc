/*
 * Turns a FitResult into three texts: an aligned table with ± errors followed by background and
 * quality lines, a JSON object with fixed keys, and a CSV with one row per temperature. Helpers in
 * the unnamed namespace build the pieces. TableRows pads columns by their on-screen width,
 * BackgroundLine writes the background kind and up to three coefficients, and JsonArray and Quote
 * assemble JSON fragments. Each function reads only its argument and returns a new string, so the
 * three reports can be produced in any order.
 */
#include "FitReport.h"

#include <algorithm>
#include <string_view>

#include "ReportNumbers.h"

namespace tsc::analysis {

namespace {

// Columns line up on screen: UTF-8 continuation bytes take no room of their own.
std::size_t DisplayWidth(std::string_view text) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx). For example, "cm²" is four
    // bytes, but the 0xB2 of ² masks to 0x80, so its width is 3.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Rows may differ in length; widths grows to the longest row, and each entry holds the widest cell
// seen in that column.
std::string TableRows(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Resizing inside the loop makes widths[i] exist before it is read; it only grows when
            // a longer row appears.
            widths.resize(std::max(widths.size(), row.size()));
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
        }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // The last cell gets no padding, so lines carry no trailing spaces. Other cells are
            // padded to the column width plus 3: a cell of width 1 in a column of width 6 gets 8
            // spaces.
            if (i + 1 < row.size())
                line += std::string(widths[i] - DisplayWidth(row[i]) + 3, ' ');
        }
        text += line + "\n";
    }
    return text;
}

// With no background, only the kind is written; otherwise the formula follows, then its
// coefficients.
std::string BackgroundLine(const BackgroundResult& background) {
    std::string line = "Background: " + std::string(BackgroundName(background.kind));
    if (background.kind == BackgroundKind::None)
        return line + "\n";
    line += ", " + std::string(BackgroundFormula(background.kind)) + ":";
    static const char* const kNames[] = {"A", "B", "C"};
    // At most three coefficients are named A, B and C; any further values are not printed.
    for (std::size_t i = 0; i < background.values.size() && i < 3; ++i) {
        // A coefficient with no matching stderr is formatted with an error of 0.
        const double error = i < background.stderrs.size() ? background.stderrs[i] : 0;
        line += std::string(i == 0 ? " " : ", ") + kNames[i] + " = " +
                ValueWithError(background.values[i], error);
    }
    return line + "\n";
}

// Writes comma-separated numbers in brackets; an empty vector gives "[]".
std::string JsonArray(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + JsonNumber(values[i]);
    return text + "]";
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// The first line states whether the fit converged, so unconverged values are never shown without
// that notice.
std::string FitReportTable(const FitResult& result) {
    std::string text;
    text += result.converged
                ? "The fit converged after " + std::to_string(result.iterations) + " iterations"
                : "THE FIT DID NOT CONVERGE: the values below are those after " +
                      std::to_string(result.iterations) + " iterations";
    text += " (" + SignificantDigits(result.seconds, 3) + " s, " + std::to_string(result.points) +
            " points).\n\n";

    std::vector<std::vector<std::string>> rows = {
        {"Peak", "Order", "b", "E [eV]", "V [1/s]", "N [1/cm²]", "Tm [K]", "Im"}};
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        const PeakResult& peak = result.peaks[i];
        // Only General-order peaks show b with an error; other orders show b as a plain 6-digit
        // value. Tm and Im never carry an error.
        rows.push_back({std::to_string(i + 1), std::string(OrderName(peak.order)),
                        peak.order == PeakOrder::General ? ValueWithError(peak.b, peak.b_stderr)
                                                         : SignificantDigits(peak.b, 6),
                        ValueWithError(peak.E_eV, peak.E_eV_stderr),
                        ValueWithError(peak.V_per_s, peak.V_per_s_stderr),
                        ValueWithError(peak.N_per_cm2, peak.N_per_cm2_stderr),
                        SignificantDigits(peak.Tm_K, 6), SignificantDigits(peak.Im, 6)});
    }
    text += TableRows(rows);
    text += "\n" + BackgroundLine(result.background);
    // R² is printed with 10 significant digits, against 3 for FOM and 4 for reduced χ².
    text += "FOM: " + SignificantDigits(result.fom_percent, 3) +
            " %   R²: " + SignificantDigits(result.r_squared, 10) +
            "   reduced χ²: " + SignificantDigits(result.reduced_chi_squared, 4) + "\n";
    return text;
}

std::string FitReportJson(const FitResult& result) {
    std::string text = "{\n  \"peaks\": [";
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        const PeakResult& peak = result.peaks[i];
        // The first peak object is preceded by a newline and each later one by a comma and a
        // newline, so the array never has a trailing comma.
        text += std::string(i == 0 ? "\n" : ",\n") +
                "    {\"order\": " + Quote(OrderName(peak.order)) +
                ", \"b\": " + JsonNumber(peak.b) + ", \"E_eV\": " + JsonNumber(peak.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(peak.E_eV_stderr) +
                ", \"V_per_s\": " + JsonNumber(peak.V_per_s) +
                ", \"V_per_s_stderr\": " + JsonNumber(peak.V_per_s_stderr) +
                ", \"N_per_cm2\": " + JsonNumber(peak.N_per_cm2) +
                ", \"N_per_cm2_stderr\": " + JsonNumber(peak.N_per_cm2_stderr) +
                ", \"Tm_K\": " + JsonNumber(peak.Tm_K) + ", \"Im\": " + JsonNumber(peak.Im) + "}";
    }
    // With no peaks, the array closes on the same line as "[", giving "[],".
    text += result.peaks.empty() ? "],\n" : "\n  ],\n";
    text += "  \"background\": {\"kind\": " + Quote(BackgroundName(result.background.kind)) +
            ", \"values\": " + JsonArray(result.background.values) +
            ", \"stderrs\": " + JsonArray(result.background.stderrs) + "},\n";
    text += "  \"points\": " + std::to_string(result.points) + ",\n";
    text += "  \"fom_percent\": " + JsonNumber(result.fom_percent) + ",\n";
    text += "  \"r_squared\": " + JsonNumber(result.r_squared) + ",\n";
    text += "  \"reduced_chi_squared\": " + JsonNumber(result.reduced_chi_squared) + ",\n";
    text += std::string("  \"converged\": ") + (result.converged ? "true" : "false") + ",\n";
    text += "  \"iterations\": " + std::to_string(result.iterations) + ",\n";
    text += "  \"seconds\": " + JsonNumber(result.seconds) + "\n}\n";
    return text;
}

// The header has one peak_k column per component, numbered from 1.
std::string FitReportCsv(const FitResult& result) {
    std::string text = "T_K,measured,fitted";
    for (std::size_t k = 0; k < result.components.size(); ++k)
        text += ",peak_" + std::to_string(k + 1);
    text += ",residual\n";
    // Row count follows T. The code indexes measured, fitted, residual and every component with
    // the same i, so each must be at least as long as T.
    for (std::size_t i = 0; i < result.T.size(); ++i) {
        text += CsvNumber(result.T[i]) + "," + CsvNumber(result.measured[i]) + "," +
                CsvNumber(result.fitted[i]);
        for (const std::vector<double>& component : result.components)
            text += "," + CsvNumber(component[i]);
        text += "," + CsvNumber(result.residual[i]) + "\n";
    }
    return text;
}

}  // namespace tsc::analysis
