/*
 * Turns one fit's result into three texts: a readable table, one JSON object and a CSV of the
 * fitted curves. Each public function appends pieces to a single string in a fixed order. The
 * result's own settings decide whether dipole units (τ0, P0) or a Gaussian width of E are added.
 * The heating rate and the settings as asked come from `asked`. Warnings pass through
 * WarningSentences and flags through FlagWords in every format, so all three use the same wording,
 * and nothing is kept between calls.
 */
#include "presentation/reports/FitReport.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "analysis/dielectric/DipoleUnits.h"
#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/ReportSource.h"
#include "presentation/reports/ReportText.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

namespace {

using analysis::BackgroundKind;
using analysis::BackgroundResult;
using analysis::FitResult;
using analysis::FitSettings;
using analysis::PeakFlag;
using analysis::PeakOrder;
using analysis::PeakResult;

// Puts ", " between words and nothing before the first, so {"a", "b"} gives "a, b" and an empty
// list gives "".
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : ", ") + words[i];
    return text;
}

// One English sentence per warning, in the result's order; the table, the JSON and the CSV all
// take their warnings from here.
std::vector<std::string> WarningSentences(const FitResult& result) {
    std::vector<std::string> sentences;
    for (const analysis::FitWarning& warning : result.warnings)
        sentences.push_back(FitWarningEnglish(warning));
    return sentences;
}

// A dipole fit swaps V and N for τ0 and P0, computed from each peak by DipoleUnitsOf, in the
// table, the JSON and the CSV.
bool Dipoles(const FitResult& result) {
    return result.settings.kind == analysis::PeakKind::Dipole;
}

// Each peak's E spread as a Gaussian: its width is reported only then, and a
// fit of single levels reads as it always has.
bool Distributed(const FitResult& result) {
    return result.settings.distribution == analysis::PeakDistribution::Gaussian;
}

// The object ends in "},\n", so the caller can append the next key directly. A trap fit with
// single levels adds neither "kind" nor "distribution".
std::string JsonSource(const FitResult& result, const FitSettings& asked) {
    // A trap fit's report stays as it always was: the kind is said only for dipoles.
    std::string kind = Dipoles(result) ? ", \"kind\": \"dipole\"" : "";
    if (Distributed(result))
        kind += ", \"distribution\": \"gaussian\"";
    return "  \"source\": {\"file\": " + JsonString(result.source) +
           ", \"heating_rate_K_per_min\": " + JsonNumber(asked.heatingRate_K_per_min) + ", " +
           JsonAskedSettings(asked) + kind + ", \"program\": " + JsonString(ReportProgram()) +
           "},\n";
}

// τ0 and P0 of a peak read as a Debye relaxation, for the JSON.
std::string JsonDipole(const PeakResult& peak) {
    // These four keys go at the very end of a peak's object, after correlation_E_V, and are added
    // only for dipole fits.
    const analysis::DipolePeak dipole = analysis::DipoleUnitsOf(peak);
    return ", \"tau0_s\": " + JsonNumber(dipole.tau0_s) +
           ", \"tau0_s_stderr\": " + JsonNumber(dipole.tau0_s_stderr) +
           ", \"P0_C_per_m2\": " + JsonNumber(dipole.P0_C_per_m2) +
           ", \"P0_C_per_m2_stderr\": " + JsonNumber(dipole.P0_C_per_m2_stderr);
}

// Called only for a Gaussian distribution; the caller places these keys right after E_eV_stderr.
std::string JsonWidth(const PeakResult& peak) {
    return ", \"E_width_eV\": " + JsonNumber(peak.E_width_eV) +
           ", \"E_width_eV_stderr\": " + JsonNumber(peak.E_width_eV_stderr);
}

// The comment lines come in this order: file, program, heating rate, asked settings, per-peak
// dipole lines, per-peak Gaussian widths, per-peak flags, warnings.
std::string CsvSource(const FitResult& result, const FitSettings& asked) {
    std::string text =
        CsvCommentLine("file", result.source) +
        CsvCommentLine("program", std::string(ReportProgram())) +
        CsvCommentLine("heating rate", CsvNumber(asked.heatingRate_K_per_min) + " K/min") +
        CsvAskedSettings(asked);
    // With `Dipoles(result)` in the loop condition, the loop runs zero times for a trap fit; peaks
    // are numbered from 1.
    for (std::size_t k = 0; k < result.peaks.size() && Dipoles(result); ++k) {
        const analysis::DipolePeak dipole = analysis::DipoleUnitsOf(result.peaks[k]);
        text += CsvCommentLine("peak " + std::to_string(k + 1) + " as a dipole relaxation",
                               "tau0 = " + CsvNumber(dipole.tau0_s) + " ± " +
                                   CsvNumber(dipole.tau0_s_stderr) +
                                   " s, P0 = " + CsvNumber(dipole.P0_C_per_m2) + " ± " +
                                   CsvNumber(dipole.P0_C_per_m2_stderr) + " C/m²");
    }
    for (std::size_t k = 0; k < result.peaks.size() && Distributed(result); ++k)
        text += CsvCommentLine("peak " + std::to_string(k + 1) + " Gaussian distribution of E",
                               "sigma_E = " + CsvNumber(result.peaks[k].E_width_eV) + " ± " +
                                   CsvNumber(result.peaks[k].E_width_eV_stderr) + " eV");
    // A peak with no flags gets no line, so the peak numbers on these lines can skip, for example
    // "peak 1" and then "peak 3".
    for (std::size_t k = 0; k < result.peaks.size(); ++k)
        if (!result.peaks[k].flags.empty())
            text +=
                CsvCommentLine("peak " + std::to_string(k + 1), Joined(FlagWords(result.peaks[k])));
    for (const std::string& sentence : WarningSentences(result))
        text += CsvCommentLine("warning", sentence);
    return text;
}

}  // namespace

// Builds a summary line, the peak table, the warnings, the background and the overall figures, in
// that order.
std::string FitReportTable(const FitResult& result) {
    std::string text;
    const std::string iterations = Counted(result.iterations, "iteration");
    // An unconverged fit still prints its values, but the sentence opening in capitals marks them
    // as the values after the last iteration.
    text += result.converged
                ? "The fit converged after " + iterations
                : "THE FIT DID NOT CONVERGE: the values below are those after " + iterations;
    text += " (" + SignificantDigits(result.seconds, 3) + " s, " +
            Counted(static_cast<long long>(result.points), "point") + ").\n\n";

    // The column of notes only when some peak has one.
    const bool notes = std::any_of(result.peaks.begin(), result.peaks.end(),
                                   [](const PeakResult& peak) { return !peak.flags.empty(); });
    // Dipoles in their own units: τ0 and P0 in place of V and N.
    const bool dipoles = Dipoles(result);
    const bool distributed = Distributed(result);
    // There are eight base columns. When distributed, σE is inserted at index 4, just after E,
    // giving Peak, Order, b, E, σE, V or τ0, N or P0, Tm, Im. Every data row must receive the same
    // insert at the same index to stay aligned.
    std::vector<std::vector<std::string>> rows = {
        {"Peak", "Order", "b", "E [eV]", dipoles ? "τ0 [s]" : "V [1/s]",
         dipoles ? "P0 [C/m²]" : "N [1/cm²]", "Tm [K]", "Im"}};
    if (distributed)
        rows.front().insert(rows.front().begin() + 4, "σE [eV]");
    if (notes)
        rows.front().push_back("Notes");
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        const PeakResult& peak = result.peaks[i];
        // Computed for every peak, but used only when the fit is of dipoles.
        const analysis::DipolePeak dipole = analysis::DipoleUnitsOf(peak);
        // Only a general-order peak has a fitted b with an error; for the other orders b is
        // printed to 6 significant digits without one.
        rows.push_back({std::to_string(i + 1), std::string(analysis::OrderName(peak.order)),
                        peak.order == PeakOrder::General ? ReportValue(peak.b, peak.b_stderr)
                                                         : SignificantDigits(peak.b, 6),
                        ReportValue(peak.E_eV, peak.E_eV_stderr),
                        dipoles ? ReportValue(dipole.tau0_s, dipole.tau0_s_stderr)
                                : ReportValue(peak.V_per_s, peak.V_per_s_stderr),
                        dipoles ? ReportValue(dipole.P0_C_per_m2, dipole.P0_C_per_m2_stderr)
                                : ReportValue(peak.N_per_cm2, peak.N_per_cm2_stderr),
                        SignificantDigits(peak.Tm_K, 6), SignificantDigits(peak.Im, 6)});
        // Index 4 matches the header's insert, so the width sits under "σE [eV]".
        if (distributed)
            rows.back().insert(rows.back().begin() + 4,
                               ReportValue(peak.E_width_eV, peak.E_width_eV_stderr));
        // When the Notes column exists, a peak without flags gets no cell, so its row is one cell
        // shorter than the header.
        if (notes && !peak.flags.empty())
            rows.back().push_back(Joined(FlagWords(peak)));
    }
    text += TextTable(rows);
    // The blank line separating the warnings is written only when there is at least one warning.
    const std::vector<std::string> warnings = WarningSentences(result);
    if (!warnings.empty())
        text += "\n";
    for (const std::string& sentence : warnings)
        text += "Warning: " + sentence + "\n";
    text += "\nBackground: " + BackgroundText(result.background) + "\n";
    text += "FOM: " + FigureText(result.fom_percent, 3, " %") +
            "   R²: " + FigureText(result.r_squared, 10) +
            "   reduced χ²: " + FigureText(result.reduced_chi_squared, 4) + "\n";
    return text;
}

// Keys come in a fixed order. Each peak object goes on its own line, indented four spaces, with
// ",\n" before every object but the first. The V and N keys are always written, and the dipole and
// width keys are added only when they apply.
std::string FitReportJson(const FitResult& result, const FitSettings& asked) {
    std::string text = "{\n" + JsonSource(result, asked) + "  \"peaks\": [";
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        const PeakResult& peak = result.peaks[i];
        text += std::string(i == 0 ? "\n" : ",\n") +
                "    {\"order\": " + JsonString(analysis::OrderName(peak.order)) +
                ", \"b\": " + JsonNumber(peak.b) + ", \"E_eV\": " + JsonNumber(peak.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(peak.E_eV_stderr) +
                (Distributed(result) ? JsonWidth(peak) : std::string()) +
                ", \"V_per_s\": " + JsonNumber(peak.V_per_s) +
                ", \"V_per_s_stderr\": " + JsonNumber(peak.V_per_s_stderr) +
                ", \"N_per_cm2\": " + JsonNumber(peak.N_per_cm2) +
                ", \"N_per_cm2_stderr\": " + JsonNumber(peak.N_per_cm2_stderr) +
                ", \"Tm_K\": " + JsonNumber(peak.Tm_K) + ", \"Im\": " + JsonNumber(peak.Im) +
                ", \"flags\": " + JsonStrings(FlagWords(peak)) +
                ", \"correlation_E_V\": " + JsonNumber(peak.correlation_E_V) +
                (Dipoles(result) ? JsonDipole(peak) : std::string()) + "}";
    }
    // Closing on emptiness keeps the JSON tidy: no peaks prints "[]," and otherwise the bracket
    // goes on its own line.
    text += result.peaks.empty() ? "],\n" : "\n  ],\n";
    text += "  \"background\": {\"kind\": " +
            JsonString(analysis::BackgroundName(result.background.kind)) +
            ", \"values\": " + JsonArray(result.background.values) +
            ", \"stderrs\": " + JsonArray(result.background.stderrs) + "},\n";
    text += "  \"points\": " + std::to_string(result.points) + ",\n";
    text += "  \"fom_percent\": " + JsonNumber(result.fom_percent) + ",\n";
    text += "  \"r_squared\": " + JsonNumber(result.r_squared) + ",\n";
    text += "  \"reduced_chi_squared\": " + JsonNumber(result.reduced_chi_squared) + ",\n";
    text += std::string("  \"converged\": ") + (result.converged ? "true" : "false") + ",\n";
    text += "  \"iterations\": " + std::to_string(result.iterations) + ",\n";
    text += "  \"seconds\": " + JsonNumber(result.seconds) + ",\n";
    // The warnings array follows the same pattern as the peaks: "[]" when empty, otherwise one
    // sentence per line.
    const std::vector<std::string> warnings = WarningSentences(result);
    text += "  \"warnings\": [";
    for (std::size_t i = 0; i < warnings.size(); ++i)
        text += std::string(i == 0 ? "\n    " : ",\n    ") + JsonString(warnings[i]);
    text += warnings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

// The header has T_K, measured, fitted, then one column per component, then residual.
std::string FitReportCsv(const FitResult& result, const FitSettings& asked) {
    std::string text = CsvSource(result, asked) + "T_K,measured,fitted";
    for (std::size_t k = 0; k < result.components.size(); ++k)
        text += ",peak_" + std::to_string(k + 1);
    text += ",residual\n";
    // The number of rows follows T. The measured, fitted and residual values and each component
    // are read at the same index i, so each must be at least as long as T.
    for (std::size_t i = 0; i < result.T.size(); ++i) {
        text += CsvNumber(result.T[i]) + "," + CsvNumber(result.measured[i]) + "," +
                CsvNumber(result.fitted[i]);
        for (const std::vector<double>& component : result.components)
            text += "," + CsvNumber(component[i]);
        text += "," + CsvNumber(result.residual[i]) + "\n";
    }
    return text;
}

}  // namespace tsc
