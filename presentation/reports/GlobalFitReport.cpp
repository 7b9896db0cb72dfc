/*
 * Writes a fit over several curves as a table, a JSON object and a CSV, along with the warning
 * sentences all three share. The shared peaks (order, b, E, V, Tm) come from result.peaks. Values
 * that belong to each curve come from result.curves: N per peak, background, FOM, points, and the
 * measured and fitted data. When the heating-rate method ran, its E and V are set beside the
 * shared values peak by peak. GlobalFitWarningSentences is public and is called by every report,
 * so each carries the same sentences in the same order.
 */
#include "presentation/reports/GlobalFitReport.h"

#include <cmath>
#include <limits>

#include "analysis/fitting/FitLimits.h"
#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/ReportSource.h"
#include "presentation/reports/ReportText.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

// Collects the fit's own warnings, then the rate inconsistencies, then why the cross-check is
// missing (only when that is set), then the heating-rate method's warnings, each prefixed. The
// file names, in curve order, let a fit warning name the curve it concerns.
std::vector<std::string> GlobalFitWarningSentences(const analysis::GlobalFitResult& result) {
    std::vector<std::string> files;
    for (const analysis::GlobalCurveResult& curve : result.curves)
        files.push_back(curve.source);
    std::vector<std::string> sentences;
    for (const analysis::FitWarning& warning : result.warnings)
        sentences.push_back(FitWarningEnglish(warning, files));
    for (const analysis::RateInconsistency& inconsistency : result.rateInconsistencies)
        sentences.push_back(RateInconsistencyEnglish(inconsistency, result));
    if (result.crossCheckMissing)
        sentences.push_back(CrossCheckMissingEnglish(*result.crossCheckMissing));
    if (result.heatingRateMethod)
        for (const analysis::HeatingRateWarning& warning : result.heatingRateMethod->warnings)
            sentences.push_back("Heating-rate method: " + WarningSentence(warning));
    return sentences;
}

namespace {

// Puts ", " between words, with nothing before the first; an empty list gives "".
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : ", ") + words[i];
    return text;
}

// The files and their rates in curve order, then the settings as asked.
std::string JsonSource(const analysis::GlobalFitResult& result,
                       const analysis::FitSettings& asked) {
    // The files and rates are gathered in the same index order, so the n-th rate belongs to the
    // n-th file.
    std::vector<std::string> files;
    std::vector<double> rates;
    for (const analysis::GlobalCurveResult& curve : result.curves) {
        files.push_back(curve.source);
        rates.push_back(curve.heatingRate_K_per_min);
    }
    return "  \"source\": {\"files\": " + JsonStrings(files) +
           ", \"heating_rates_K_per_min\": " + JsonArray(rates) + ", " + JsonAskedSettings(asked) +
           ", \"program\": " + JsonString(ReportProgram()) + "},\n";
}

// Writes one line per curve, "curve 1: a.csv at 1 K/min", in place of a single fit's file and
// heating-rate lines. Then come the program, the asked settings, the peaks' flags (only for peaks
// that have some) and the warnings.
std::string CsvSource(const analysis::GlobalFitResult& result, const analysis::FitSettings& asked) {
    std::string text;
    for (std::size_t c = 0; c < result.curves.size(); ++c)
        text += CsvCommentLine("curve " + std::to_string(c + 1),
                               result.curves[c].source + " at " +
                                   CsvNumber(result.curves[c].heatingRate_K_per_min) + " K/min");
    text += CsvCommentLine("program", std::string(ReportProgram())) + CsvAskedSettings(asked);
    for (std::size_t k = 0; k < result.peaks.size(); ++k)
        if (!result.peaks[k].flags.empty())
            text +=
                CsvCommentLine("peak " + std::to_string(k + 1), Joined(FlagWords(result.peaks[k])));
    for (const std::string& sentence : GlobalFitWarningSentences(result))
        text += CsvCommentLine("warning", sentence);
    return text;
}

// Joins the counts with ", ": {2, 3, 2} gives "2, 3, 2" and an empty list gives "".
std::string CountsText(const std::vector<int>& counts) {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(counts[i]);
    return text;
}

}  // namespace

// Builds the summary, the shared-peak table, the per-curve table, the overall figures, the
// heating-rate comparison when present, and the warnings.
std::string GlobalFitReportTable(const analysis::GlobalFitResult& result) {
    const std::string iterations = Counted(result.iterations, "iteration");
    std::string text =
        "Global fit over " + Counted(static_cast<long long>(result.curves.size()), "curve") + ": " +
        (result.converged
             ? "the fit converged after " + iterations
             : "THE FIT DID NOT CONVERGE: the values below are those after " + iterations) +
        " (" + SignificantDigits(result.seconds, 3) + " s, " +
        Counted(static_cast<long long>(result.points), "point") + ").\n";
    // Written only when the curves' single-fit peak counts were collected. With 2 shared peaks and
    // counts {2, 3, 2}, it reads "Peaks: 2, the count most of the curves' own fits found (2, 3,
    // 2)."
    if (!result.singleFitPeakCounts.empty())
        text += "Peaks: " + std::to_string(result.peaks.size()) +
                ", the count most of the curves' own fits found (" +
                CountsText(result.singleFitPeakCounts) + ").\n";

    // The shared Tm is given for one heating rate, the one in the result's settings, which the
    // heading names.
    text += "\nShared by all curves (Tm at " +
            SignificantDigits(result.settings.heatingRate_K_per_min, 6) + " K/min):\n";
    std::vector<std::vector<std::string>> rows = {
        {"Peak", "Order", "b", "E [eV]", "V [1/s]", "corr(E, log V)", "Tm [K]"}};
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const analysis::PeakResult& peak = result.peaks[k];
        // A correlation that is not finite prints "?" rather than a number; b carries an error
        // only for general order.
        rows.push_back(
            {std::to_string(k + 1), std::string(analysis::OrderName(peak.order)),
             peak.order == analysis::PeakOrder::General ? ReportValue(peak.b, peak.b_stderr)
                                                        : SignificantDigits(peak.b, 6),
             ReportValue(peak.E_eV, peak.E_eV_stderr),
             ReportValue(peak.V_per_s, peak.V_per_s_stderr),
             std::isfinite(peak.correlation_E_V) ? SignificantDigits(peak.correlation_E_V, 4) : "?",
             SignificantDigits(peak.Tm_K, 6)});
    }
    text += TextTable(rows);

    text += "\nEach curve:\n";
    // The header has three fixed columns, one N column per shared peak, then FOM, Points and
    // Background.
    std::vector<std::string> header = {"Curve", "File", "B [K/min]"};
    for (std::size_t k = 0; k < result.peaks.size(); ++k)
        header.push_back("N" + std::to_string(k + 1) + " [1/cm²]");
    header.insert(header.end(), {"FOM [%]", "Points", "Background"});
    rows = {header};
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        const analysis::GlobalCurveResult& curve = result.curves[c];
        std::vector<std::string> row = {std::to_string(c + 1), curve.source,
                                        SignificantDigits(curve.heatingRate_K_per_min, 6)};
        // Loops over the curve's own N list, not the shared peak count, so the row matches the
        // header only when each curve has one N per shared peak. N_per_cm2_stderr is read at the
        // same index.
        for (std::size_t k = 0; k < curve.N_per_cm2.size(); ++k)
            row.push_back(ReportValue(curve.N_per_cm2[k], curve.N_per_cm2_stderr[k]));
        row.insert(row.end(), {FigureText(curve.fom_percent, 3), std::to_string(curve.points),
                               BackgroundText(curve.background)});
        rows.push_back(row);
    }
    text += TextTable(rows);
    // The overall figures are computed with each curve in units of its own maximum, as the printed
    // line says.
    text += "\nFOM over all curves: " + FigureText(result.fom_percent, 3, " %") +
            "   R²: " + FigureText(result.r_squared, 10) +
            "   reduced χ²: " + FigureText(result.reduced_chi_squared, 4) +
            " (each curve in units of its maximum)\n";

    // Indexes the method's peaks with every shared peak index k, so it needs at least as many
    // entries as result.peaks.
    if (result.heatingRateMethod) {
        text +=
            "\nHeating-rate method on the maxima of each curve's own fit, beside the shared "
            "values:\n";
        rows = {{"Peak", "E [eV] shared", "E [eV] rates", "V [1/s] shared", "V [1/s] rates"}};
        for (std::size_t k = 0; k < result.peaks.size(); ++k) {
            const analysis::PeakResult& peak = result.peaks[k];
            const analysis::HeatingRatePeak& rates = result.heatingRateMethod->peaks[k];
            rows.push_back(
                {std::to_string(k + 1), ReportValue(peak.E_eV, peak.E_eV_stderr),
                 ReportValue(rates.E_eV, rates.E_eV_stderr),
                 ReportValue(peak.V_per_s, peak.V_per_s_stderr),
                 // Falling maxima (E ≤ 0, which a warning names) give no V.
                 rates.E_eV > 0 ? ReportValue(rates.V_per_s, rates.V_per_s_stderr) : "?"});
        }
        text += TextTable(rows);
    }
    // The warnings come last, after a blank line, only when there are any.
    const std::vector<std::string> warnings = GlobalFitWarningSentences(result);
    if (!warnings.empty())
        text += "\n";
    for (const std::string& warning : warnings)
        text += "Warning: " + warning + "\n";
    return text;
}

// Shared peaks carry no N, since N belongs to each curve and is written in "curves" with its
// errors, maxima and background.
std::string GlobalFitReportJson(const analysis::GlobalFitResult& result,
                                const analysis::FitSettings& asked) {
    std::string text = "{\n" + JsonSource(result, asked) + "  \"peaks\": [";
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const analysis::PeakResult& peak = result.peaks[k];
        text += std::string(k == 0 ? "\n" : ",\n") +
                "    {\"order\": " + JsonString(std::string(analysis::OrderName(peak.order))) +
                ", \"b\": " + JsonNumber(peak.b) + ", \"E_eV\": " + JsonNumber(peak.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(peak.E_eV_stderr) +
                ", \"V_per_s\": " + JsonNumber(peak.V_per_s) +
                ", \"V_per_s_stderr\": " + JsonNumber(peak.V_per_s_stderr) +
                ", \"Tm_K\": " + JsonNumber(peak.Tm_K) +
                ", \"correlation_E_V\": " + JsonNumber(peak.correlation_E_V) +
                ", \"flags\": " + JsonStrings(FlagWords(peak)) + "}";
    }
    // An empty array closes as "],", otherwise the bracket goes on its own indented line; the
    // curves array does the same.
    text += result.peaks.empty() ? "],\n" : "\n  ],\n";
    text += "  \"curves\": [";
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        const analysis::GlobalCurveResult& curve = result.curves[c];
        text += std::string(c == 0 ? "\n" : ",\n") + "    {\"file\": " + JsonString(curve.source) +
                ", \"heating_rate_K_per_min\": " + JsonNumber(curve.heatingRate_K_per_min) +
                ", \"N_per_cm2\": " + JsonArray(curve.N_per_cm2) +
                ", \"N_per_cm2_stderr\": " + JsonArray(curve.N_per_cm2_stderr) +
                ", \"Tm_K\": " + JsonArray(curve.Tm_K) + ", \"background\": {\"kind\": " +
                JsonString(std::string(analysis::BackgroundName(curve.background.kind))) +
                ", \"values\": " + JsonArray(curve.background.values) +
                ", \"stderrs\": " + JsonArray(curve.background.stderrs) +
                "}, \"fom_percent\": " + JsonNumber(curve.fom_percent) +
                ", \"r_squared\": " + JsonNumber(curve.r_squared) +
                ", \"points\": " + std::to_string(curve.points) + "}";
    }
    text += result.curves.empty() ? "],\n" : "\n  ],\n";
    // An empty array when no per-curve peak counts were collected.
    text += "  \"single_fit_peak_counts\": [";
    for (std::size_t c = 0; c < result.singleFitPeakCounts.size(); ++c)
        text += (c == 0 ? "" : ", ") + std::to_string(result.singleFitPeakCounts[c]);
    text += "],\n";
    text += "  \"points\": " + std::to_string(result.points) + ",\n";
    text += "  \"fom_percent\": " + JsonNumber(result.fom_percent) + ",\n";
    text += "  \"r_squared\": " + JsonNumber(result.r_squared) + ",\n";
    text += "  \"reduced_chi_squared\": " + JsonNumber(result.reduced_chi_squared) + ",\n";
    text += std::string("  \"converged\": ") + (result.converged ? "true" : "false") + ",\n";
    text += "  \"iterations\": " + std::to_string(result.iterations) + ",\n";
    text += "  \"seconds\": " + JsonNumber(result.seconds) + ",\n";
    text += "  \"heating_rate_method\": ";
    // Writes null when the heating-rate method did not run, otherwise an array with one object per
    // peak of the method.
    if (!result.heatingRateMethod) {
        text += "null,\n";
    } else {
        text += "[";
        const auto& peaks = result.heatingRateMethod->peaks;
        // A peak with E ≤ 0 (falling maxima) has no meaningful V, so NaN is handed to JsonNumber
        // in place of V and its error.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (std::size_t k = 0; k < peaks.size(); ++k)
            text += std::string(k == 0 ? "" : ", ") + "{\"E_eV\": " + JsonNumber(peaks[k].E_eV) +
                    ", \"E_eV_stderr\": " + JsonNumber(peaks[k].E_eV_stderr) +
                    ", \"V_per_s\": " + JsonNumber(peaks[k].E_eV > 0 ? peaks[k].V_per_s : nan) +
                    ", \"V_per_s_stderr\": " +
                    JsonNumber(peaks[k].E_eV > 0 ? peaks[k].V_per_s_stderr : nan) + "}";
        text += "],\n";
    }
    // Unlike the single fit, the warnings go on one line through JsonStrings, and they close the
    // object.
    text += "  \"warnings\": " + JsonStrings(GlobalFitWarningSentences(result)) + "\n}\n";
    return text;
}

// The header takes its peak columns from the shared peak count, but each row writes one value per
// entry in curve.components. The two agree only when each curve has one component per shared peak.
std::string GlobalFitReportCsv(const analysis::GlobalFitResult& result,
                               const analysis::FitSettings& asked) {
    std::string text = CsvSource(result, asked) + "curve,T_K,measured,fitted";
    for (std::size_t k = 0; k < result.peaks.size(); ++k)
        text += ",peak_" + std::to_string(k + 1);
    text += ",residual\n";
    for (const analysis::GlobalCurveResult& curve : result.curves) {
        // The file name is made a CSV field once per curve and reused on each of its rows.
        const std::string name = CsvField(curve.source);
        // The row index runs over the curve's T. Its measured, fitted and residual values and each
        // component are read at the same index.
        for (std::size_t i = 0; i < curve.T.size(); ++i) {
            text += name + "," + CsvNumber(curve.T[i]) + "," + CsvNumber(curve.measured[i]) + "," +
                    CsvNumber(curve.fitted[i]);
            for (const std::vector<double>& component : curve.components)
                text += "," + CsvNumber(component[i]);
            text += "," + CsvNumber(curve.residual[i]) + "\n";
        }
    }
    return text;
}

}  // namespace tsc
