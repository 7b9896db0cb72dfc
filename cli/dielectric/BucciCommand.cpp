/*
 * Runs `bucci`. When the parse did not end in Run, it returns what FinishParse writes; otherwise
 * it hands the file and the reading options to ReportOnDepolarizationCurve, with one lambda that
 * computes the Bucci plot and one that renders its result.
 */
#include "cli/dielectric/BucciCommand.h"

#include "cli/dielectric/BucciOptions.h"
#include "cli/dielectric/DepolarizationCurve.h"
#include "presentation/reports/DepolarizationReports.h"

namespace tsc::cli {

int RunBucciCommand(const std::vector<std::string>& arguments) {
    const ParseResult<BucciCommandOptions> parsed = ParseBucciCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "bucci");
    // The lambdas capture this reference, and `parsed` lives until the call returns.
    const BucciCommandOptions& options = parsed.options;

    return ReportOnDepolarizationCurve(
        options.file, options.read,
        [&](const analysis::MeasuredCurve& curve) {
            return analysis::BucciPlot(curve, options.settings);
        },
        [&](const analysis::BucciResult& result) {
            // Table only leaves the switch, so the table report is also what any value other than
            // Json or Csv gets.
            switch (options.format) {
                case ReportFormat::Json:
                    return BucciReportJson(result);
                case ReportFormat::Csv:
                    return BucciReportCsv(result);
                case ReportFormat::Table:
                    break;
            }
            return BucciReportTable(result);
        });
}

}  // namespace tsc::cli
