/*
 * Runs the initial-rise command. It parses the arguments and leaves help and usage errors to
 * FinishParse. Otherwise it reads the one curve, applies the initial-rise method with the parsed
 * settings and writes a report.
 */
#include "InitialRiseCommand.h"

#include "InitialRiseOptions.h"
#include "MethodCommandOutput.h"
#include "analysis/methods/InitialRise.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

int RunInitialRiseCommand(const std::vector<std::string>& arguments) {
    const InitialRiseParseResult parsed = ParseInitialRiseCommandLine(arguments);
    if (parsed.outcome != MethodParseOutcome::Kind::Run)
        return FinishParse(parsed.outcome, parsed.text, "initial-rise");
    const InitialRiseCommandOptions& options = parsed.options;

    // The report states the cut taken from the settings. The JSON format gives the JSON report,
    // and any other format gives the table.
    const double upTo = options.settings.upTo;
    return ReportOnOneCurve(
        options.file, options.read,
        [&](const analysis::MeasuredCurve& curve) {
            return analysis::InitialRise(curve, options.settings);
        },
        [&](const analysis::InitialRiseResult& result) {
            return options.format == MethodReportFormat::Json
                       ? InitialRiseReportJson(result, upTo)
                       : InitialRiseReportTable(result, upTo);
        });
}

}  // namespace tsc::cli
