/*
 * Runs the partial-heating command. It parses the arguments, then reads the curves in the order
 * given and analyses each one against the stop temperature at the same index. The results are
 * gathered into one PartialHeatingResult, the report is written in the chosen format, and then the
 * warnings go to stderr. The first file that cannot be read, or whose analysis throws a
 * MethodError, ends the run with kExitFailed before any report is written. A written report
 * therefore covers every file.
 */
#include "cli/dielectric/PartialHeatingCommand.h"

#include <optional>

#include "analysis/dielectric/PartialHeating.h"
#include "analysis/methods/MethodError.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/dielectric/PartialHeatingOptions.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/messages/PartialHeatingMessages.h"
#include "presentation/reports/PartialHeatingReports.h"

namespace tsc::cli {

namespace {

// Picks the writer for the chosen format; each writer gets the heating rate and the file names.
// The empty return after the switch is reached only by a format value outside the three cases.
std::string Report(const analysis::PartialHeatingResult& result,
                   const PartialHeatingCommandOptions& options) {
    switch (options.format) {
        case ReportFormat::Table:
            return PartialHeatingReportTable(result, options.heatingRate_K_per_min, options.files);
        case ReportFormat::Json:
            return PartialHeatingReportJson(result, options.heatingRate_K_per_min, options.files);
        case ReportFormat::Csv:
            return PartialHeatingReportCsv(result, options.heatingRate_K_per_min, options.files);
    }
    return {};
}

}  // namespace

int RunPartialHeatingCommand(const std::vector<std::string>& arguments) {
    const ParseResult<PartialHeatingCommandOptions> parsed =
        ParsePartialHeatingCommandLine(arguments);
    // Help, version output and usage errors all end here; FinishParse turns the outcome and its
    // text into the exit status.
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "partial-heating");
    const PartialHeatingCommandOptions& options = parsed.options;

    std::vector<analysis::PartialHeatingCurve> curves;
    for (std::size_t c = 0; c < options.files.size(); ++c) {
        const std::string& file = options.files[c];
        const std::optional<analysis::MeasuredCurve> curve = ReadCurve(file, options.read);
        // Nothing is written here for an unreadable file; the run just stops with kExitFailed.
        if (!curve)
            return kExitFailed;
        try {
            // Tstop_K holds exactly one entry per file, because TemperatureList rejects any other
            // count, so index c is always in range.
            curves.push_back(analysis::AnalysePartialHeatingCurve(*curve, options.Tstop_K[c]));
        } catch (const analysis::MethodError& error) {
            // The analysis error is prefixed with the file's name, since several files are read in
            // one run.
            WriteError(file + ": " + MethodErrorSentence(error));
            return kExitFailed;
        }
    }
    // The curves are moved into the gathering step and are not used after it.
    const analysis::PartialHeatingResult result = analysis::GatherPartialHeating(std::move(curves));

    if (!WriteReport(Report(result, options)))
        return kExitFailed;
    // Warnings are written only after the report has been written successfully; a failed write
    // skips them.
    for (const analysis::PartialHeatingWarning& warning : result.warnings)
        WriteError("warning: " + PartialHeatingWarningSentence(warning, options.files));
    return kExitDone;
}

}  // namespace tsc::cli
