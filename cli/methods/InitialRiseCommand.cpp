/*
 * Runs initial-rise. A parse that ends in help or a usage error goes to FinishParse. Otherwise
 * ReportOnOneCurve reads the file, runs InitialRise on it and writes the result as JSON or as a
 * table.
 */
#include "cli/methods/InitialRiseCommand.h"

#include "analysis/methods/InitialRise.h"
#include "cli/methods/InitialRiseOptions.h"
#include "cli/methods/OneCurveMethod.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

int RunInitialRiseCommand(const std::vector<std::string>& arguments) {
    const ParseResult<InitialRiseCommandOptions> parsed = ParseInitialRiseCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "initial-rise");
    const InitialRiseCommandOptions& options = parsed.options;

    // Both report forms take the cut asked for, beside the result.
    const double upTo = options.settings.upTo;
    return ReportOnOneCurve(
        options.file, options.read,
        [&](const analysis::MeasuredCurve& curve) {
            return analysis::InitialRise(curve, options.settings);
        },
        [&](const analysis::InitialRiseResult& result) {
            // Any format other than Json gives the table; the parser admits only table and json.
            return options.format == ReportFormat::Json ? InitialRiseReportJson(result, upTo)
                                                        : InitialRiseReportTable(result, upTo);
        });
}

}  // namespace tsc::cli
