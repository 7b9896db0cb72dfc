/*
 * Runs the heating-rate command. For each file, paired by position with its heating rate, it reads
 * the curve and takes its maxima either from a multi-peak fit or from the measured highest maxima.
 * It then analyses the maxima of all curves together and writes a table, JSON or CSV report. A
 * read, method or fit error stops the run with status 1 and names the file. Fits that did not
 * converge still give a report, but end with status 1 after one warning per such file.
 */
#include "RatesCommand.h"

#include <algorithm>
#include <cstdio>

#include "MethodCommandOutput.h"
#include "RatesOptions.h"
#include "analysis/fitting/Fit.h"
#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/MethodError.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

namespace {

// Fits with this file's heating rate and the requested peak count, and passes the convergence out
// through `converged`. It returns the fitted peak temperatures sorted ascending, whatever order
// the fit listed them in.
std::vector<double> FittedMaxima(const analysis::MeasuredCurve& curve, double heatingRate,
                                 const RatesCommandOptions& options, bool& converged) {
    analysis::FitSettings settings;
    settings.heatingRate_K_per_min = heatingRate;
    settings.peakCount = options.peaks;
    const analysis::FitResult fit = analysis::FitCurve(curve, settings);
    converged = fit.converged;
    std::vector<double> Tm;
    for (const analysis::PeakResult& peak : fit.peaks)
        Tm.push_back(peak.Tm_K);
    std::sort(Tm.begin(), Tm.end());
    return Tm;
}

// Each format has its own case; the trailing empty return is reached only for a value outside the
// enum.
std::string Report(const analysis::HeatingRateResult& result, const RatesCommandOptions& options) {
    switch (options.format) {
        case MethodReportFormat::Table:
            return HeatingRateReportTable(result, options.files);
        case MethodReportFormat::Json:
            return HeatingRateReportJson(result);
        case MethodReportFormat::Csv:
            return HeatingRateReportCsv(result, options.files);
    }
    return {};
}

}  // namespace

int RunRatesCommand(const std::vector<std::string>& arguments) {
    const RatesParseResult parsed = ParseRatesCommandLine(arguments);
    if (parsed.outcome != MethodParseOutcome::Kind::Run)
        return FinishParse(parsed.outcome, parsed.text, "rates");
    const RatesCommandOptions& options = parsed.options;

    std::vector<analysis::HeatingRateCurve> curves;
    std::vector<std::string> unconverged;
    analysis::HeatingRateResult result;
    std::string current;  // the file being worked on, for the messages
    try {
        for (std::size_t c = 0; c < options.files.size(); ++c) {
            current = options.files[c];
            const analysis::MeasuredCurve curve =
                analysis::ReadMeasuredCurve(current, options.read);
            // Stays true when the maxima are measured, since no fit runs then.
            bool converged = true;
            curves.push_back(
                {options.heatingRates_K_per_min[c],
                 options.maxima == MaximaSource::Fit
                     ? FittedMaxima(curve, options.heatingRates_K_per_min[c], options, converged)
                     : analysis::HighestMaximaTm(curve, options.peaks)});
            if (!converged)
                unconverged.push_back(current);
        }
        // Cleared before the joint analysis, so an error thrown there is not put down to the last
        // file read, while errors inside the loop name the file under way.
        current.clear();
        result = analysis::HeatingRateAnalysis(curves);
    } catch (const analysis::CurveReadError& error) {
        WriteError(CurveReadErrorEnglish(error));
        return 1;
    } catch (const analysis::MethodError& error) {
        WriteError((current.empty() ? "" : current + ": ") +
                   MethodErrorSentence(error, options.files));
        return 1;
    } catch (const analysis::FitError& error) {
        WriteError(current + ": " + FitErrorEnglish(error));
        return 1;
    } catch (const std::exception& error) {
        WriteError(current + ": the fit failed: " + error.what());
        return 1;
    }

    // The report goes out before the warnings. If writing it fails, the run ends with 1 and the
    // warnings are never written.
    if (!WriteReport(Report(result, options)))
        return 1;
    for (const std::string& file : unconverged)
        WriteError(file +
                   ": the fit did not converge; the maxima used are those after its last "
                   "iteration.");
    // Status 1 even after a complete report whenever any fit did not converge.
    return unconverged.empty() ? 0 : 1;
}

}  // namespace tsc::cli
