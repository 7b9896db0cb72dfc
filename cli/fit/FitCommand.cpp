/*
 * Entry point of `tscsim-cli fit`: parses the arguments, then sends --each to the one-by-one fits
 * and several files to the joint fit. Otherwise it reads and fits the one file itself with a
 * progress line on stderr. It writes the report to stdout first and only then the fit's warnings
 * and its convergence to stderr.
 */
#include "cli/fit/FitCommand.h"

#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/common/InterruptRequest.h"
#include "cli/fit/EachFitCommand.h"
#include "cli/fit/FitFile.h"
#include "cli/fit/FitOptions.h"
#include "cli/fit/GlobalFitCommand.h"
#include "presentation/reports/FitReport.h"

namespace tsc::cli {

namespace {

// The table is built from the result alone; JSON and CSV also take the settings the fit was asked
// for.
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
    // Any outcome other than Run ends here, and FinishParse gives the exit status.
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "fit");
    const FitCommandOptions& options = parsed.options;
    // --each is tested before the file count, so several files with --each are fitted one by one
    // rather than together.
    if (options.each)
        return RunEachFitCommand(options);
    if (options.files.size() > 1)
        return RunGlobalFitCommand(options);

    // Ctrl+C stops the reading, the fit and the writing alike, with a word on
    // what it stopped.
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    const SeparateFit fit =
        FitFile(options.file, options.read, options.settings, interrupt, &progress);
    // The progress line is cleared before anything else is written, so a fault or the report never
    // shares its line.
    progress.Clear();
    if (!fit.result) {
        WriteError(fit.fault);
        // FitFile already named the file in the fault; the exit status is chosen with the
        // interrupt in hand.
        return StoppedOrFailed(interrupt);
    }
    if (const int written = WriteReport(Report(*fit.result, options), interrupt);
        written != kExitDone)
        return written;
    // Runs only after the report was written; a failed write returns before any warning is said.
    for (const std::string& sentence : FitFileSentences(fit))
        WriteError(sentence);
    // A fit that did not converge has still had its report written; it exits 1.
    return fit.result->converged ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
