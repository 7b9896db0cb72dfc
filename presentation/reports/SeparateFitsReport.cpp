/*
 * Turns a list of per-file fits into three reports that keep the files in the given order: a table
 * with a heading per file, a JSON list and a CSV sheet. A file without a result keeps its place,
 * with its fault where the numbers would be. Each JSON element reuses FitReportJson's object for
 * one file and re-indents it under a leading "file" key. The CSV first scans every fit for the
 * most peaks, so that all rows have the same number of columns.
 */
#include "presentation/reports/SeparateFitsReport.h"

#include <algorithm>

#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/reports/FitReport.h"
#include "presentation/reports/ReportText.h"

namespace tsc {

namespace {

// The warning sentences joined by "; ", or empty when there are none; the CSV writer passes the
// result through CsvField because a sentence may hold commas.
std::string JoinedWarnings(const analysis::FitResult& result) {
    std::string text;
    for (const analysis::FitWarning& warning : result.warnings)
        text += (text.empty() ? "" : "; ") + FitWarningEnglish(warning);
    return text;
}

// The single fit's object, indented one level for the list, with "file" first:
// a script reading the list finds each file where it finds a failed one's.
std::string JsonElement(const SeparateFit& fit) {
    const std::string file = "    \"file\": " + JsonString(fit.file);
    if (!fit.result)
        return "  {\n" + file + ",\n    \"error\": " + JsonString(fit.fault) + "\n  }";
    const std::string single = FitReportJson(*fit.result, fit.asked);
    std::string element = "  {\n" + file + ",\n";
    // The object's own lines after its "{", each indented by two more spaces.
    std::size_t start = single.find('\n') + 1;
    // Skipping past the first newline drops the single object's opening "{" line. The loop stops
    // at its final newline, so the closing "}" comes out as "  }" with no line break after it,
    // which SeparateFitsReportJson then supplies.
    while (start < single.size()) {
        std::size_t end = single.find('\n', start);
        if (end == std::string::npos)
            end = single.size();
        element += "  " + single.substr(start, end - start);
        start = end + 1;
        if (start < single.size())
            element += "\n";
    }
    return element;
}

}  // namespace

std::string SeparateFitsReportTable(const std::vector<SeparateFit>& fits) {
    std::string text;
    for (std::size_t i = 0; i < fits.size(); ++i) {
        text += std::string(i == 0 ? "" : "\n") + "File " + std::to_string(i + 1) + " of " +
                std::to_string(fits.size()) + ": " + fits[i].file + "\n\n";
        text += fits[i].result ? FitReportTable(*fits[i].result)
                               : "NOT FITTED: " + fits[i].fault + "\n";
    }
    return text;
}

std::string SeparateFitsReportJson(const std::vector<SeparateFit>& fits) {
    std::string text = "[";
    for (std::size_t i = 0; i < fits.size(); ++i)
        text += (i == 0 ? "\n" : ",\n") + JsonElement(fits[i]);
    // An empty list gives "[]\n"; otherwise the closing bracket stands on a line of its own.
    return text + (fits.empty() ? "]\n" : "\n]\n");
}

std::string SeparateFitsReportCsv(const std::vector<SeparateFit>& fits) {
    std::size_t peaks = 0;
    for (const SeparateFit& fit : fits)
        if (fit.result)
            peaks = std::max(peaks, fit.result->peaks.size());
    std::string text = "file,status,K,FOM_percent,converged,warnings";
    for (std::size_t k = 1; k <= peaks; ++k) {
        const std::string n = std::to_string(k);
        text += ",E" + n + "_eV,V" + n + "_per_s,Tm" + n + "_K";
    }
    text += "\n";
    for (const SeparateFit& fit : fits) {
        text += CsvField(fit.file);
        if (!fit.result) {
            // The four commas after "failed" leave K, FOM_percent and converged empty and put the
            // fault in the warnings column; then come three empty cells per peak column.
            text += ",failed,,,," + CsvField(fit.fault) + std::string(3 * peaks, ',') + "\n";
            continue;
        }
        const analysis::FitResult& result = *fit.result;
        text += ",fitted," + std::to_string(result.peaks.size()) + "," +
                CsvNumber(result.fom_percent) + "," + (result.converged ? "true" : "false") + "," +
                CsvField(JoinedWarnings(result));
        for (const analysis::PeakResult& peak : result.peaks)
            text += "," + CsvNumber(peak.E_eV) + "," + CsvNumber(peak.V_per_s) + "," +
                    CsvNumber(peak.Tm_K);
        // Pads a file with fewer peaks than the widest one: with peaks = 3 and two peaks fitted,
        // three more commas leave E3, V3 and Tm3 empty.
        text += std::string(3 * (peaks - result.peaks.size()), ',') + "\n";
    }
    return text;
}

}  // namespace tsc
