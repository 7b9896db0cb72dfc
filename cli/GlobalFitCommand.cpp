/*
 * Fits several measured curves together. It reads every file in order, hands the curves, their
 * heating rates and the shared settings to FitCurvesTogether, and writes the report in the chosen
 * format. Reading stops at the first file that fails, with status 1. A Ctrl+C during the fit gives
 * 130, and a failed fit gives 1. A fit that did not converge still has its report written, but its
 * status is 1.
 */
#include "GlobalFitCommand.h"

#include <new>

#include "FitProgressLine.h"
#include "InterruptRequest.h"
#include "MethodCommandOutput.h"
#include "analysis/global/GlobalFit.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "presentation/reports/GlobalFitReport.h"

namespace tsc::cli {

namespace {

// As a shell reports a program ended by SIGINT: 128 + 2.
constexpr int kInterruptedStatus = 130;

std::string Report(const analysis::GlobalFitResult& result, FitReportFormat format) {
    switch (format) {
        case FitReportFormat::Table:
            return GlobalFitReportTable(result);
        case FitReportFormat::Json:
            return GlobalFitReportJson(result);
        case FitReportFormat::Csv:
            return GlobalFitReportCsv(result);
    }
    // Reached only for a format value outside the three named ones; the report is then empty.
    return {};
}

}  // namespace

int RunGlobalFitCommand(const FitCommandOptions& options) {
    std::vector<analysis::MeasuredCurve> curves;
    for (const std::string& file : options.files) {
        try {
            // A failure in any file ends the command before the fit starts. A bad_alloc is
            // reported as an out-of-memory read fault of the file being read, in the same wording
            // as the other read faults.
            curves.push_back(analysis::ReadMeasuredCurve(file, options.read));
        } catch (const analysis::CurveReadError& error) {
            WriteError(CurveReadErrorEnglish(error));
            return 1;
        } catch (const std::bad_alloc&) {
            analysis::CurveReadFacts outOfMemory;
            outOfMemory.fault = analysis::CurveReadFault::OutOfMemory;
            outOfMemory.file = file;
            WriteError(CurveReadErrorEnglish(analysis::CurveReadError(std::move(outOfMemory))));
            return 1;
        } catch (const std::exception& error) {
            WriteError(file + ": the file cannot be read: " + error.what());
            return 1;
        }
    }

    analysis::GlobalFitResult result;
    try {
        // Both objects exist only while the fit runs; their scope ends when it returns or throws.
        const InterruptRequest interrupt;
        FitProgressLine progress(stderr);
        result = analysis::FitCurvesTogether(
            curves, options.heatingRates_K_per_min, options.settings, interrupt.flag(),
            [&progress](const analysis::FitProgress& p) { progress.Report(p); });
    } catch (const analysis::FitCancelled&) {
        WriteError("the fit was stopped (Ctrl+C).");
        return kInterruptedStatus;
    } catch (const analysis::GlobalFitError& error) {
        // The file list is passed with the error to build its sentence.
        WriteError(GlobalFitErrorEnglish(error, options.files));
        return 1;
    } catch (const std::exception& error) {
        WriteError(std::string("the fit failed: ") + error.what());
        return 1;
    }

    // A report that cannot be written gives status 1 before convergence is even looked at.
    if (!WriteReport(Report(result, options.format)))
        return 1;
    // The report has already been written; the status still reports the failure to converge.
    if (!result.converged) {
        WriteError("the fit over " + std::to_string(curves.size()) +
                   " curves did not converge; the figures written are those after its last "
                   "iteration (" +
                   std::to_string(result.iterations) + ").");
        return 1;
    }
    return 0;
}

}  // namespace tsc::cli
