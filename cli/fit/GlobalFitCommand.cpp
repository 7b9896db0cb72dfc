/*
 * Runs the joint fit of several curves. It reads each file in turn and stops at the first one that
 * cannot be read. It then hands the curves and their heating rates to FitCurvesTogether while the
 * progress line follows each step. Last, it writes the report, then the warnings, then the
 * sentence saying the fit did not converge when it did not. Each failure path clears the progress
 * line before writing its message.
 */
#include "cli/fit/GlobalFitCommand.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/global/GlobalFit.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/common/InterruptRequest.h"
#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "presentation/reports/GlobalFitReport.h"

namespace tsc::cli {

namespace {

// Picks the report's form; the JSON and CSV forms also take the settings asked for.
std::string Report(const analysis::GlobalFitResult& result, const analysis::FitSettings& asked,
                   ReportFormat format) {
    switch (format) {
        case ReportFormat::Table:
            return GlobalFitReportTable(result);
        case ReportFormat::Json:
            return GlobalFitReportJson(result, asked);
        case ReportFormat::Csv:
            return GlobalFitReportCsv(result, asked);
    }
    // Only a format value outside the enum reaches this.
    return {};
}

}  // namespace

int RunGlobalFitCommand(const FitCommandOptions& options) {
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    std::vector<analysis::MeasuredCurve> curves;
    for (const std::string& file : options.files) {
        std::optional<analysis::MeasuredCurve> curve =
            ReadCurve(file, options.read, interrupt, progress);
        // A curve that cannot be read ends the command before any fit, with the status
        // StoppedOrFailed gives for the interrupt's state.
        if (!curve)
            return StoppedOrFailed(interrupt);
        curves.push_back(std::move(*curve));
    }

    analysis::GlobalFitResult result;
    try {
        progress.Show("preparing the fit of " +
                      Counted(static_cast<long long>(curves.size()), "curve") + " (Ctrl+C stops)");
        // The interrupt flag lets the fit stop early, and each progress step is shown in English
        // on the same line.
        result = analysis::FitCurvesTogether(
            curves, options.heatingRates_K_per_min, options.settings, interrupt.flag(),
            [&progress](const analysis::FitProgress& p) { progress.Show(FitProgressEnglish(p)); });
        progress.Clear();
        // A fit that returns after Ctrl+C instead of throwing is turned into FitCancelled, so both
        // cases end with the same message and exit status.
        if (interrupt.requested())
            throw analysis::FitCancelled();
    } catch (const analysis::FitCancelled&) {
        progress.Clear();
        WriteError("the fit was stopped (Ctrl+C).");
        return kExitInterrupted;
    } catch (const analysis::GlobalFitError& error) {
        progress.Clear();
        WriteError(GlobalFitErrorEnglish(error, options.files));
        return kExitFailed;
    } catch (const std::exception& error) {
        progress.Clear();
        WriteError(std::string("the fit failed: ") + error.what());
        return kExitFailed;
    }

    // The report is written even for a fit that did not converge; a failed or interrupted write
    // returns its status before any warning is written.
    if (const int written =
            WriteReport(Report(result, options.settings, options.format), interrupt);
        written != kExitDone)
        return written;
    // As for one curve: the terminal gets the warnings too, each naming the
    // curves it concerns; that the fit did not converge is said once, below.
    result.warnings.erase(std::remove_if(result.warnings.begin(), result.warnings.end(),
                                         [](const analysis::FitWarning& w) {
                                             // Not-converged warnings are dropped here because the
                                             // sentence below says it once, with the iteration
                                             // count.
                                             return w.kind ==
                                                    analysis::FitWarning::Kind::NotConverged;
                                         }),
                          result.warnings.end());
    for (const std::string& sentence : GlobalFitWarningSentences(result))
        WriteError("warning: " + sentence);
    // A fit that did not converge still exits with kExitFailed, after its report has been written.
    if (!result.converged) {
        WriteError("the fit over " + Counted(static_cast<long long>(curves.size()), "curve") +
                   " did not converge; the figures written are those after its last "
                   "iteration (" +
                   std::to_string(result.iterations) + ").");
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace tsc::cli
