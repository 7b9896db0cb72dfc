/*
 * Writes a partial-heating result in three forms for the command line: an aligned table, JSON and
 * CSV. All three take the heating rate and the file names from the caller rather than from the
 * result, and they read the curves in their stored order. The trend sentence and the warning
 * sentences come from the message helpers. The table and the JSON get them through Sentences, so
 * both list them in the same order. The CSV writes the same pieces as comment lines ahead of its
 * header.
 */
#include "presentation/reports/PartialHeatingReports.h"

#include <cmath>

#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/PartialHeatingMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/ReportSource.h"
#include "presentation/reports/ReportText.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

using namespace analysis;

namespace {

// The trend first, then the warnings.
std::vector<std::string> Sentences(const PartialHeatingResult& result,
                                   const std::vector<std::string>& files) {
    // An empty trend sentence is left out, so the list may begin with a warning.
    std::vector<std::string> sentences;
    if (const std::string trend = EnergyTrendSentence(result.trend); !trend.empty())
        sentences.push_back(trend);
    for (const PartialHeatingWarning& warning : result.warnings)
        sentences.push_back(PartialHeatingWarningSentence(warning, files));
    return sentences;
}

// Gives the kind names for the JSON. Unknown maps to an empty string, but the JSON writer writes
// null before this function is reached.
std::string TrendName(EnergyTrendKind kind) {
    switch (kind) {
        case EnergyTrendKind::Rising:
            return "rising";
        case EnergyTrendKind::Flat:
            return "flat";
        case EnergyTrendKind::Falling:
            return "falling";
        case EnergyTrendKind::Unknown:
            return {};
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

}  // namespace

std::string PartialHeatingReportTable(const PartialHeatingResult& result,
                                      double heatingRate_K_per_min,
                                      const std::vector<std::string>& files) {
    std::string text = "Partial heating over " +
                       Counted(static_cast<long long>(result.curves.size()), "curve") + " at " +
                       SignificantDigits(heatingRate_K_per_min, 6) +
                       " K/min: E from the initial rise of each curve's highest maximum.\n\n";
    std::vector<std::vector<std::string>> rows = {
        {"File", "Tstop [K]", "Tm [K]", "E [eV]", "Points"}};
    // One row per curve. A non-finite Tm or E shows as "?", while Tstop and the point count are
    // written as they are.
    for (const PartialHeatingCurve& c : result.curves)
        rows.push_back({c.source, SignificantDigits(c.Tstop_K, 6),
                        std::isfinite(c.rise.Tm_K) ? SignificantDigits(c.rise.Tm_K, 6) : "?",
                        std::isfinite(c.rise.E_eV) ? ValueWithError(c.rise.E_eV, c.rise.E_eV_stderr,
                                                                    ErrorTextStyle::Report)
                                                   : "?",
                        std::to_string(c.rise.points)});
    text += TextTable(rows);
    const std::vector<std::string> sentences = Sentences(result, files);
    if (!sentences.empty())
        text += "\n";
    // Only the first sentence can go without the "Warning: " prefix, and only when the trend kind
    // is known; that case treats it as the trend line. With an Unknown kind every sentence is
    // marked as a warning.
    for (std::size_t i = 0; i < sentences.size(); ++i)
        text += (i == 0 && result.trend.kind != EnergyTrendKind::Unknown ? "" : "Warning: ") +
                sentences[i] + "\n";
    return text;
}

std::string PartialHeatingReportJson(const PartialHeatingResult& result,
                                     double heatingRate_K_per_min,
                                     const std::vector<std::string>& files) {
    std::string text = "{\n  \"heating_rate_K_per_min\": " + JsonNumber(heatingRate_K_per_min) +
                       ",\n  \"curves\": [";
    for (std::size_t i = 0; i < result.curves.size(); ++i) {
        const PartialHeatingCurve& c = result.curves[i];
        // Each object is preceded by its own separator, so the last one leaves no trailing comma
        // to remove.
        text += std::string(i == 0 ? "\n" : ",\n") + "    {\"file\": " + JsonString(c.source) +
                ", \"Tstop_K\": " + JsonNumber(c.Tstop_K) +
                ", \"Tm_K\": " + JsonNumber(c.rise.Tm_K) +
                ", \"E_eV\": " + JsonNumber(c.rise.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(c.rise.E_eV_stderr) + "}";
    }
    // With no curves the array closes at once as "[],". Otherwise the closing bracket goes on its
    // own indented line.
    text += result.curves.empty() ? "],\n" : "\n  ],\n";
    const EnergyTrend& trend = result.trend;
    // An Unknown trend becomes null instead of an object with an empty kind.
    text += "  \"E_trend\": " +
            (trend.kind == EnergyTrendKind::Unknown
                 ? std::string("null")
                 : "{\"kind\": " + JsonString(TrendName(trend.kind)) +
                       ", \"slope_eV_per_K\": " + JsonNumber(trend.slope_eV_per_K) +
                       ", \"slope_eV_per_K_stderr\": " + JsonNumber(trend.slope_stderr) + "}") +
            ",\n";
    text += "  \"warnings\": " + JsonStrings(Sentences(result, files)) + "\n}\n";
    return text;
}

std::string PartialHeatingReportCsv(const PartialHeatingResult& result,
                                    double heatingRate_K_per_min,
                                    const std::vector<std::string>& files) {
    // CsvCommentLine keeps each sentence on one line, so a file name containing a line break
    // cannot start a data row.
    std::string text = CsvCommentLine("heating rate", CsvNumber(heatingRate_K_per_min) + " K/min");
    if (const std::string trend = EnergyTrendSentence(result.trend); !trend.empty())
        text += CsvCommentLine("E trend", trend);
    for (const PartialHeatingWarning& warning : result.warnings)
        text += CsvCommentLine("warning", PartialHeatingWarningSentence(warning, files));
    // The header follows all the comment lines. CsvField quotes a file name that contains a comma,
    // a quote or a line break.
    text += "file,Tstop_K,Tm_K,E_eV,E_eV_stderr\n";
    for (const PartialHeatingCurve& c : result.curves)
        text += CsvField(c.source) + "," + CsvNumber(c.Tstop_K) + "," + CsvNumber(c.rise.Tm_K) +
                "," + CsvNumber(c.rise.E_eV) + "," + CsvNumber(c.rise.E_eV_stderr) + "\n";
    return text;
}

}  // namespace tsc
