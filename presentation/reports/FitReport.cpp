#include "presentation/reports/FitReport.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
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

constexpr std::string_view kProgram = "tscsim " TSCSIM_VERSION;

// A line of text for a "#" comment: a line break in a file name would end the
// comment and turn the rest into data.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return text;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : ", ") + words[i];
    return text;
}

std::vector<std::string> WarningSentences(const FitResult& result) {
    std::vector<std::string> sentences;
    for (const analysis::FitWarning& warning : result.warnings)
        sentences.push_back(FitWarningEnglish(warning));
    return sentences;
}

// What the user asked for, as names; "auto" where the fit was left to choose.
struct AskedNames {
    std::string peaks, background, fixed;
    std::vector<std::string> fixedNames;
};

AskedNames NamesOf(const FitSettings& asked) {
    AskedNames names;
    names.peaks = asked.peakCount ? std::to_string(*asked.peakCount) : "auto";
    names.background =
        asked.background ? std::string(analysis::BackgroundName(*asked.background)) : "auto";
    if (asked.fixE)
        names.fixedNames.push_back("E");
    if (asked.fixV)
        names.fixedNames.push_back("V");
    if (asked.fixB)
        names.fixedNames.push_back("b");
    names.fixed = names.fixedNames.empty() ? "none" : Joined(names.fixedNames);
    return names;
}

std::string JsonSource(const FitResult& result, const FitSettings& asked) {
    const AskedNames names = NamesOf(asked);
    return "  \"source\": {\"file\": " + JsonString(result.source) +
           ", \"heating_rate_K_per_min\": " + JsonNumber(asked.heatingRate_K_per_min) +
           ", \"area_mm2\": " + JsonNumber(asked.area_mm2) +
           ", \"order\": " + JsonString(analysis::OrderName(asked.order)) +
           ", \"peaks\": " + (asked.peakCount ? names.peaks : JsonString(names.peaks)) +
           ", \"background\": " + JsonString(names.background) +
           ", \"weights\": " + JsonString(analysis::WeightingName(asked.weights)) +
           ", \"energy_range_eV\": " + JsonArray({asked.energy_eV.low, asked.energy_eV.high}) +
           ", \"frequency_range_per_s\": " +
           JsonArray({asked.frequency_per_s.low, asked.frequency_per_s.high}) +
           ", \"fixed\": " + JsonStrings(names.fixedNames) +
           ", \"program\": " + JsonString(kProgram) + "},\n";
}

std::string CsvSource(const FitResult& result, const FitSettings& asked) {
    const AskedNames names = NamesOf(asked);
    std::string text;
    const auto line = [&text](std::string_view key, const std::string& value) {
        text += "# " + std::string(key) + ": " + OneLine(value) + "\n";
    };
    line("file", result.source);
    line("program", std::string(kProgram));
    line("heating rate", CsvNumber(asked.heatingRate_K_per_min) + " K/min");
    line("area", CsvNumber(asked.area_mm2) + " mm²");
    line("order", std::string(analysis::OrderName(asked.order)));
    line("peaks", names.peaks);
    line("background", names.background);
    line("weights", std::string(analysis::WeightingName(asked.weights)));
    line("energy range",
         CsvNumber(asked.energy_eV.low) + " to " + CsvNumber(asked.energy_eV.high) + " eV");
    line("frequency range", CsvNumber(asked.frequency_per_s.low) + " to " +
                                CsvNumber(asked.frequency_per_s.high) + " 1/s");
    line("fixed", names.fixed);
    for (std::size_t k = 0; k < result.peaks.size(); ++k)
        if (!result.peaks[k].flags.empty())
            line("peak " + std::to_string(k + 1), Joined(FlagWords(result.peaks[k])));
    for (const std::string& sentence : WarningSentences(result))
        line("warning", sentence);
    return text;
}

}  // namespace

std::string FitReportTable(const FitResult& result) {
    std::string text;
    text += result.converged
                ? "The fit converged after " + std::to_string(result.iterations) + " iterations"
                : "THE FIT DID NOT CONVERGE: the values below are those after " +
                      std::to_string(result.iterations) + " iterations";
    text += " (" + SignificantDigits(result.seconds, 3) + " s, " + std::to_string(result.points) +
            " points).\n\n";

    // The column of notes only when some peak has one.
    const bool notes = std::any_of(result.peaks.begin(), result.peaks.end(),
                                   [](const PeakResult& peak) { return !peak.flags.empty(); });
    std::vector<std::vector<std::string>> rows = {
        {"Peak", "Order", "b", "E [eV]", "V [1/s]", "N [1/cm²]", "Tm [K]", "Im"}};
    if (notes)
        rows.front().push_back("Notes");
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        const PeakResult& peak = result.peaks[i];
        rows.push_back({std::to_string(i + 1), std::string(analysis::OrderName(peak.order)),
                        peak.order == PeakOrder::General ? ReportValue(peak.b, peak.b_stderr)
                                                         : SignificantDigits(peak.b, 6),
                        ReportValue(peak.E_eV, peak.E_eV_stderr),
                        ReportValue(peak.V_per_s, peak.V_per_s_stderr),
                        ReportValue(peak.N_per_cm2, peak.N_per_cm2_stderr),
                        SignificantDigits(peak.Tm_K, 6), SignificantDigits(peak.Im, 6)});
        if (notes && !peak.flags.empty())
            rows.back().push_back(Joined(FlagWords(peak)));
    }
    text += TextTable(rows);
    const std::vector<std::string> warnings = WarningSentences(result);
    if (!warnings.empty())
        text += "\n";
    for (const std::string& sentence : warnings)
        text += "Warning: " + sentence + "\n";
    text += "\nBackground: " + BackgroundText(result.background) + "\n";
    text += "FOM: " + SignificantDigits(result.fom_percent, 3) +
            " %   R²: " + SignificantDigits(result.r_squared, 10) +
            "   reduced χ²: " + SignificantDigits(result.reduced_chi_squared, 4) + "\n";
    return text;
}

std::string FitReportJson(const FitResult& result, const FitSettings& asked) {
    std::string text = "{\n" + JsonSource(result, asked) + "  \"peaks\": [";
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        const PeakResult& peak = result.peaks[i];
        text += std::string(i == 0 ? "\n" : ",\n") +
                "    {\"order\": " + JsonString(analysis::OrderName(peak.order)) +
                ", \"b\": " + JsonNumber(peak.b) + ", \"E_eV\": " + JsonNumber(peak.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(peak.E_eV_stderr) +
                ", \"V_per_s\": " + JsonNumber(peak.V_per_s) +
                ", \"V_per_s_stderr\": " + JsonNumber(peak.V_per_s_stderr) +
                ", \"N_per_cm2\": " + JsonNumber(peak.N_per_cm2) +
                ", \"N_per_cm2_stderr\": " + JsonNumber(peak.N_per_cm2_stderr) +
                ", \"Tm_K\": " + JsonNumber(peak.Tm_K) + ", \"Im\": " + JsonNumber(peak.Im) +
                ", \"flags\": " + JsonStrings(FlagWords(peak)) +
                ", \"correlation_E_V\": " + JsonNumber(peak.correlation_E_V) + "}";
    }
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
    const std::vector<std::string> warnings = WarningSentences(result);
    text += "  \"warnings\": [";
    for (std::size_t i = 0; i < warnings.size(); ++i)
        text += std::string(i == 0 ? "\n    " : ",\n    ") + JsonString(warnings[i]);
    text += warnings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

std::string FitReportCsv(const FitResult& result, const FitSettings& asked) {
    std::string text = CsvSource(result, asked) + "T_K,measured,fitted";
    for (std::size_t k = 0; k < result.components.size(); ++k)
        text += ",peak_" + std::to_string(k + 1);
    text += ",residual\n";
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
