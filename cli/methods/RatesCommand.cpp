/*
 * Runs the heating-rate method. For each file it reads the curve, checks that the curve does not
 * repeat an earlier one, and takes its maxima from a fit or from the measured curve. It then runs
 * HeatingRateAnalysis over all the curves and writes the report. current holds the file at work so
 * that each error message can start with it. Fits that do not converge do not stop the run; they
 * are listed after the report and make the exit status 1.
 */
#include "cli/methods/RatesCommand.h"

#include <optional>

#include "analysis/fitting/FitTypes.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/MethodError.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/methods/RatesMaxima.h"
#include "cli/methods/RatesOptions.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

namespace {

// The table and CSV forms name the files; the JSON form takes only the result.
std::string Report(const analysis::HeatingRateResult& result, const RatesCommandOptions& options) {
    switch (options.format) {
        case ReportFormat::Table:
            return HeatingRateReportTable(result, options.files);
        case ReportFormat::Json:
            return HeatingRateReportJson(result);
        case ReportFormat::Csv:
            return HeatingRateReportCsv(result, options.files);
    }
    return {};
}

}  // namespace

int RunRatesCommand(const std::vector<std::string>& arguments) {
    const ParseResult<RatesCommandOptions> parsed = ParseRatesCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "rates");
    const RatesCommandOptions& options = parsed.options;

    std::vector<analysis::HeatingRateCurve> curves;
    // Keeps every curve read so that each new one can be compared with all the earlier ones.
    std::vector<analysis::MeasuredCurve> read;  // to tell a file given twice
    std::vector<std::string> unconverged;
    analysis::HeatingRateResult result;
    std::string current;  // the file being worked on, for the messages
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    try {
        for (std::size_t c = 0; c < options.files.size(); ++c) {
            current = options.files[c];
            const std::optional<analysis::MeasuredCurve> curve =
                ReadCurve(current, options.read, interrupt, progress);
            if (!curve)
                return StoppedOrFailed(interrupt);
            read.push_back(*curve);
            try {
                CheckNotGivenTwice(read, c);
            } catch (const analysis::MethodError&) {
                // Rethrown with current empty, so the catch below writes the sentence without a
                // single file's prefix.
                current.clear();  // the sentence names both files
                throw;
            }
            if (options.maxima == MaximaSource::Fit)
                progress.Show("preparing the fit of " + current + " (Ctrl+C stops)");
            bool converged = true;
            // converged is an out-parameter; only a fit can set it to false.
            curves.push_back(RatesCurveMaxima(
                *curve, options.heatingRates_K_per_min[c], options, interrupt.flag(),
                [&](const analysis::FitProgress& p) {
                    progress.Show(current + ": " + FitProgressEnglish(p));
                },
                converged));
            if (!converged)
                unconverged.push_back(current);
        }
        // Cleared so that an error from HeatingRateAnalysis, which spans every curve, is not
        // credited to the last file.
        current.clear();
        progress.Clear();
        result = analysis::HeatingRateAnalysis(curves);
    } catch (const analysis::FitCancelled&) {
        progress.Clear();
        WriteError(current + ": the fit was stopped (Ctrl+C).");
        return kExitInterrupted;
    } catch (const analysis::MethodError& error) {
        progress.Clear();
        WriteError((current.empty() ? "" : current + ": ") +
                   MethodErrorSentence(error, options.files));
        return kExitFailed;
    } catch (const analysis::FitError& error) {
        progress.Clear();
        WriteError(current + ": " + FitErrorEnglish(error));
        return kExitFailed;
    } catch (const std::exception& error) {
        progress.Clear();
        WriteError((current.empty() ? "" : current + ": ") + "the fit failed: " + error.what());
        return kExitFailed;
    }

    // The report is written first; a failed write returns its status before the convergence
    // sentences.
    if (const int written = WriteReport(Report(result, options), interrupt); written != kExitDone)
        return written;
    for (const std::string& file : unconverged)
        WriteError(RatesNotConvergedEnglish(file));
    // Example: with three files and one unconverged fit, the report is written, one sentence
    // follows it, and the exit status is kExitFailed.
    return unconverged.empty() ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
