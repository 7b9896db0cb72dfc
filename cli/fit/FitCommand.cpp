#include "cli/fit/FitCommand.h"

#include <optional>

#include "analysis/fitting/Fit.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/common/InterruptRequest.h"
#include "cli/fit/FitOptions.h"
#include "cli/fit/GlobalFitCommand.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/reports/FitReport.h"

namespace tsc::cli {

namespace {

std::string Report(const analysis::FitResult& result, const FitCommandOptions& options) {
    switch (options.format) {
        case ReportFormat::Table:
            return FitReportTable(result);
        case ReportFormat::Json:
            return FitReportJson(result, options.settings);
        case ReportFormat::Csv:
            return FitReportCsv(result, options.settings);
    }
    return {};
}

}  // namespace

int RunFitCommand(const std::vector<std::string>& arguments) {
    const ParseResult<FitCommandOptions> parsed = ParseFitCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "fit");
    const FitCommandOptions& options = parsed.options;
    if (options.files.size() > 1)
        return RunGlobalFitCommand(options);

    // Ctrl+C stops the reading, the fit and the writing alike, with a word on
    // what it stopped.
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    const std::optional<analysis::MeasuredCurve> curve =
        ReadCurve(options.file, options.read, interrupt, progress);
    if (!curve)
        return StoppedOrFailed(interrupt);

    analysis::FitResult result;
    try {
        progress.Show("preparing the fit of " + options.file + " (Ctrl+C stops)");
        result = analysis::FitCurve(
            *curve, options.settings, interrupt.flag(),
            [&progress](const analysis::FitProgress& p) { progress.Show(FitProgressEnglish(p)); });
        progress.Clear();
        if (interrupt.requested())
            throw analysis::FitCancelled();
    } catch (const analysis::FitCancelled&) {
        progress.Clear();
        WriteError(options.file + ": the fit was stopped (Ctrl+C).");
        return kExitInterrupted;
    } catch (const analysis::FitError& error) {
        progress.Clear();
        // Too few points, a start out of range …: the sentence says what, we add which file.
        WriteError(options.file + ": " + FitErrorEnglish(error));
        return kExitFailed;
    } catch (const std::exception& error) {
        progress.Clear();
        WriteError(options.file + ": the fit failed: " + error.what());
        return kExitFailed;
    }

    if (const int written = WriteReport(Report(result, options), interrupt); written != kExitDone)
        return written;
    // The report holds the warnings too, but a report piped into a file or a
    // script is not read: the terminal gets them as well. That the fit did not
    // converge is said once, below, with its iterations.
    for (const analysis::FitWarning& warning : result.warnings)
        if (warning.kind != analysis::FitWarning::Kind::NotConverged)
            WriteError(options.file + ": warning: " + FitWarningEnglish(warning));
    if (!result.converged) {
        WriteError(options.file +
                   ": the fit did not converge; the figures written are those "
                   "after its last iteration (" +
                   std::to_string(result.iterations) + ").");
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace tsc::cli
