#include "FitCommand.h"

#include <cstdio>
#include <new>
#include <utility>

#include "FitOptions.h"
#include "FitProgressLine.h"
#include "GlobalFitCommand.h"
#include "InterruptRequest.h"
#include "StdoutWritten.h"
#include "analysis/fitting/Fit.h"
#include "analysis/reading/MeasuredCurve.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/reports/FitReport.h"

namespace tsc::cli {

namespace {

// As a shell reports a program ended by SIGINT: 128 + 2.
constexpr int kInterruptedStatus = 130;

void WriteError(const std::string& sentence) {
    std::fflush(stdout);
    std::fputs(("tscsim-cli: " + sentence + "\n").c_str(), stderr);
}

std::string Report(const analysis::FitResult& result, const FitCommandOptions& options) {
    switch (options.format) {
        case FitReportFormat::Table:
            return FitReportTable(result);
        case FitReportFormat::Json:
            return FitReportJson(result, options.settings);
        case FitReportFormat::Csv:
            return FitReportCsv(result, options.settings);
    }
    return {};
}

}  // namespace

int RunFitCommand(const std::vector<std::string>& arguments) {
    const FitParseResult parsed = ParseFitCommandLine(arguments);
    if (parsed.outcome == FitParseResult::Outcome::Help) {
        std::fputs(parsed.text.c_str(), stdout);
        return StdoutWritten("the help text") ? 0 : 1;
    }
    if (parsed.outcome == FitParseResult::Outcome::UsageError) {
        std::fputs(("tscsim-cli fit: " + parsed.text).c_str(), stderr);
        return 2;
    }
    const FitCommandOptions& options = parsed.options;
    if (options.files.size() > 1)
        return RunGlobalFitCommand(options);

    // Whatever stops the reading is a failure to read the file, not of the fit.
    analysis::MeasuredCurve curve;
    try {
        curve = analysis::ReadMeasuredCurve(options.file, options.read);
    } catch (const analysis::CurveReadError& error) {
        WriteError(CurveReadErrorEnglish(error));
        return 1;
    } catch (const std::bad_alloc&) {
        analysis::CurveReadFacts outOfMemory;
        outOfMemory.fault = analysis::CurveReadFault::OutOfMemory;
        outOfMemory.file = options.file;
        WriteError(CurveReadErrorEnglish(analysis::CurveReadError(std::move(outOfMemory))));
        return 1;
    } catch (const std::exception& error) {
        WriteError(options.file + ": the file cannot be read: " + error.what());
        return 1;
    }

    analysis::FitResult result;
    try {
        const InterruptRequest interrupt;
        FitProgressLine progress(stderr);
        result =
            analysis::FitCurve(curve, options.settings, interrupt.flag(),
                               [&progress](const analysis::FitProgress& p) { progress.Report(p); });
    } catch (const analysis::FitCancelled&) {
        WriteError(options.file + ": the fit was stopped (Ctrl+C).");
        return kInterruptedStatus;
    } catch (const analysis::FitError& error) {
        // Too few points, a start out of range …: the sentence says what, we add which file.
        WriteError(options.file + ": " + FitErrorEnglish(error));
        return 1;
    } catch (const std::exception& error) {
        WriteError(options.file + ": the fit failed: " + error.what());
        return 1;
    }

    const std::string report = Report(result, options);
    std::fwrite(report.data(), 1, report.size(), stdout);
    if (!StdoutWritten("the results"))
        return 1;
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
        return 1;
    }
    return 0;
}

}  // namespace tsc::cli
