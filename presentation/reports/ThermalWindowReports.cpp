/*
 * Writes the result of thermal windowing as a table, as JSON or as CSV. All three walk
 * result.windows in order and word the warnings the same way, through Sentences with the given
 * file names. The table and the CSV put the compensation line, when there is one, next to the
 * windows. The JSON also writes the relaxation map, whose entries point back to a window by index
 * for its file name.
 */
#include "presentation/reports/ThermalWindowReports.h"

#include <cmath>

#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/ThermalWindowMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/ReportSource.h"
#include "presentation/reports/ReportText.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

using namespace analysis;

namespace {

// Six or three significant digits for the table; "?" stands for a value that is NaN or infinite.
std::string Plain(double value, int digits) {
    return std::isfinite(value) ? SignificantDigits(value, digits) : "?";
}

// Only the value is checked for finiteness here; the error is passed on to ValueWithError as it
// is.
std::string WithError(double value, double error) {
    return std::isfinite(value) ? ValueWithError(value, error, ErrorTextStyle::Report) : "?";
}

// Each warning is worded with the file names, so that a sentence can name the file it concerns;
// the same list feeds all three reports.
std::vector<std::string> Sentences(const ThermalWindowResult& result,
                                   const std::vector<std::string>& files) {
    std::vector<std::string> sentences;
    for (const ThermalWindowWarning& warning : result.warnings)
        sentences.push_back(ThermalWindowWarningSentence(warning, files));
    return sentences;
}

// A missing value, such as a window without Tp, becomes JSON null rather than a number.
std::string OptionalNumber(const std::optional<double>& value) {
    return value ? JsonNumber(*value) : "null";
}

// A window whose Bucci line was not found writes null in place of the object.
std::string JsonBucci(const BucciLine& line) {
    if (!line.found)
        return "null";
    // τ0 is exp(lnTau0), and its error follows to first order as τ0·σ(ln τ0), since d(eˣ) = eˣ·dx:
    // lnTau0 = −30 ± 0.1 gives τ0 ≈ 9.36e-14 s with an error of about 9.36e-15 s.
    const double tau0 = std::exp(line.lnTau0);
    return "{\"E_eV\": " + JsonNumber(line.E_eV) +
           ", \"E_eV_stderr\": " + JsonNumber(line.E_eV_stderr) +
           ", \"tau0_s\": " + JsonNumber(tau0) +
           ", \"tau0_s_stderr\": " + JsonNumber(tau0 * line.lnTau0_stderr) +
           ", \"range_K\": " + JsonArray({line.T_from_K, line.T_to_K}) + "}";
}

std::string JsonCompensation(const std::optional<CompensationLine>& line) {
    // null when the windows gave no compensation line.
    if (!line)
        return "null";
    // degrees_of_freedom is written as a plain integer with std::to_string, not through
    // JsonNumber.
    return "{\"Tc_K\": " + JsonNumber(line->Tc_K) +
           ", \"Tc_K_stderr\": " + JsonNumber(line->Tc_K_stderr) +
           ", \"tauc_s\": " + JsonNumber(line->tauc_s) +
           ", \"tauc_s_stderr\": " + JsonNumber(line->tauc_s_stderr) +
           ", \"r_squared\": " + JsonNumber(line->r_squared) +
           ", \"chi_squared\": " + JsonNumber(line->chi_squared) +
           ", \"degrees_of_freedom\": " + std::to_string(line->degrees_of_freedom) + "}";
}

}  // namespace

std::string ThermalWindowReportTable(const ThermalWindowResult& result,
                                     double heatingRate_K_per_min,
                                     const std::vector<std::string>& files) {
    std::string text = "Thermal windowing over " +
                       Counted(static_cast<long long>(result.windows.size()), "curve") + " at " +
                       SignificantDigits(heatingRate_K_per_min, 6) +
                       " K/min: each peak fitted as one Debye relaxation, "
                       "τ(T) = τ0·exp(E/kT), and checked by its Bucci line.\n\n";
    std::vector<std::vector<std::string>> rows = {
        {"File", "Tp [K]", "Tm [K]", "E [eV]", "τ0 [s]", "P0 [C/m²]", "E Bucci [eV]"}};
    // One row per window; a missing Tp or an unfound Bucci line shows as "-", which keeps it apart
    // from the "?" of a value that came out not finite.
    for (const ThermalWindow& w : result.windows)
        rows.push_back({w.source, w.Tp_K ? Plain(*w.Tp_K, 6) : "-", Plain(w.Tm_K, 6),
                        WithError(w.E_eV, w.E_eV_stderr),
                        WithError(w.dipole.tau0_s, w.dipole.tau0_s_stderr),
                        WithError(w.dipole.P0_C_per_m2, w.dipole.P0_C_per_m2_stderr),
                        w.bucci.found ? WithError(w.bucci.E_eV, w.bucci.E_eV_stderr) : "-"});
    text += TextTable(rows);
    // The compensation block is a two-column TextTable of its own, so its labels line up apart
    // from the window table.
    if (result.compensation) {
        const CompensationLine& line = *result.compensation;
        text += "\nCompensation line ln τ0 = ln τc − E/(k·Tc) over the windows:\n";
        text += TextTable(
            {{"Tc [K]:", WithError(line.Tc_K, line.Tc_K_stderr)},
             {"τc [s]:", WithError(line.tauc_s, line.tauc_s_stderr)},
             {"r²:", Plain(line.r_squared, 6)},
             {"χ²:", Plain(line.chi_squared, 3) + " on " + std::to_string(line.degrees_of_freedom) +
                         " degrees of freedom"}});
    }
    const std::vector<std::string> warnings = Sentences(result, files);
    // A blank line comes before the warnings only when there are any, so a report without warnings
    // ends right after its tables.
    if (!warnings.empty())
        text += "\n";
    for (const std::string& sentence : warnings)
        text += "Warning: " + sentence + "\n";
    return text;
}

std::string ThermalWindowReportJson(const ThermalWindowResult& result, double heatingRate_K_per_min,
                                    const std::vector<std::string>& files) {
    std::string text = "{\n  \"heating_rate_K_per_min\": " + JsonNumber(heatingRate_K_per_min) +
                       ",\n  \"windows\": [";
    for (std::size_t i = 0; i < result.windows.size(); ++i) {
        const ThermalWindow& w = result.windows[i];
        text += std::string(i == 0 ? "\n" : ",\n") + "    {\"file\": " + JsonString(w.source) +
                ", \"Tp_K\": " + OptionalNumber(w.Tp_K) + ", \"Tm_K\": " + JsonNumber(w.Tm_K) +
                ", \"E_eV\": " + JsonNumber(w.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(w.E_eV_stderr) +
                ", \"tau0_s\": " + JsonNumber(w.dipole.tau0_s) +
                ", \"tau0_s_stderr\": " + JsonNumber(w.dipole.tau0_s_stderr) +
                ", \"P0_C_per_m2\": " + JsonNumber(w.dipole.P0_C_per_m2) +
                ", \"P0_C_per_m2_stderr\": " + JsonNumber(w.dipole.P0_C_per_m2_stderr) +
                ", \"bucci\": " + JsonBucci(w.bucci) + "}";
    }
    // An empty list closes as "[]" on the same line; otherwise the bracket gets its own indented
    // line. The map below is closed the same way.
    text += result.windows.empty() ? "],\n" : "\n  ],\n";
    text += "  \"compensation\": " + JsonCompensation(result.compensation) + ",\n";
    text += "  \"map\": [";
    for (std::size_t i = 0; i < result.map.size(); ++i) {
        const RelaxationMapLine& m = result.map[i];
        // m.window indexes result.windows, so each map line is named after its window's file. The
        // line's two points become pairs of 1/T and ln τ, the axes of the relaxation map.
        text += std::string(i == 0 ? "\n" : ",\n") +
                "    {\"file\": " + JsonString(result.windows[m.window].source) +
                ", \"inverse_T_per_K\": " + JsonArray({1 / m.T_K[0], 1 / m.T_K[1]}) +
                ", \"ln_tau_s\": " + JsonArray({m.lnTau[0], m.lnTau[1]}) + "}";
    }
    text += result.map.empty() ? "],\n" : "\n  ],\n";
    text += "  \"warnings\": " + JsonStrings(Sentences(result, files)) + "\n}\n";
    return text;
}

std::string ThermalWindowReportCsv(const ThermalWindowResult& result, double heatingRate_K_per_min,
                                   const std::vector<std::string>& files) {
    // The CSV opens with comment lines: the heating rate, then the compensation figures when there
    // are any, then one line per warning, all before the column header.
    std::string text = CsvCommentLine("heating rate", CsvNumber(heatingRate_K_per_min) + " K/min");
    if (result.compensation) {
        const CompensationLine& line = *result.compensation;
        text +=
            CsvCommentLine("Tc", CsvNumber(line.Tc_K) + " ± " + CsvNumber(line.Tc_K_stderr) + " K");
        text += CsvCommentLine(
            "tauc", CsvNumber(line.tauc_s) + " ± " + CsvNumber(line.tauc_s_stderr) + " s");
        text += CsvCommentLine("r_squared", CsvNumber(line.r_squared));
    }
    for (const std::string& sentence : Sentences(result, files))
        text += CsvCommentLine("warning", sentence);
    text +=
        "file,Tp_K,Tm_K,E_eV,E_eV_stderr,tau0_s,tau0_s_stderr,P0_C_per_m2,P0_C_per_m2_stderr,"
        "E_bucci_eV,E_bucci_eV_stderr\n";
    // The cells follow the header exactly: an absent Tp or an unfound Bucci line leaves its cells
    // empty, so every row keeps eleven fields.
    for (const ThermalWindow& w : result.windows) {
        std::string name = w.source;
        // A file name with a comma or a quote is one CSV field all the same.
        if (name.find_first_of(",\"\n") != std::string::npos) {
            std::string quoted = "\"";
            for (const char ch : name)
                quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            name = quoted + "\"";
        }
        text += name + "," + (w.Tp_K ? CsvNumber(*w.Tp_K) : "") + "," + CsvNumber(w.Tm_K) + "," +
                CsvNumber(w.E_eV) + "," + CsvNumber(w.E_eV_stderr) + "," +
                CsvNumber(w.dipole.tau0_s) + "," + CsvNumber(w.dipole.tau0_s_stderr) + "," +
                CsvNumber(w.dipole.P0_C_per_m2) + "," + CsvNumber(w.dipole.P0_C_per_m2_stderr) +
                "," + (w.bucci.found ? CsvNumber(w.bucci.E_eV) : "") + "," +
                (w.bucci.found ? CsvNumber(w.bucci.E_eV_stderr) : "") + "\n";
    }
    return text;
}

}  // namespace tsc
