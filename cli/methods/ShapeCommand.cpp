/*
 * Runs the shape subcommand. Any parse outcome other than Run, such as a usage error, help or
 * version, goes to FinishParse under the name "shape". Otherwise ReportOnOneCurve reads the one
 * file, applies the peak-shape method with the optional peak temperature, and turns the result
 * into a JSON or table report.
 */
#include "cli/methods/ShapeCommand.h"

#include "analysis/methods/PeakShape.h"
#include "cli/methods/OneCurveMethod.h"
#include "cli/methods/ShapeOptions.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

int RunShapeCommand(const std::vector<std::string>& arguments) {
    const ParseResult<ShapeCommandOptions> parsed = ParseShapeCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "shape");
    const ShapeCommandOptions& options = parsed.options;

    return ReportOnOneCurve(
        options.file, options.read,
        [&](const analysis::MeasuredCurve& curve) {
            return analysis::PeakShape(curve, options.peakTm_K);
        },
        [&](const analysis::PeakShapeResult& result) {
            // The format was already reduced to table or JSON by TableOrJson during parsing, so
            // every other value means the table.
            return options.format == ReportFormat::Json ? PeakShapeReportJson(result)
                                                        : PeakShapeReportTable(result);
        });
}

}  // namespace tsc::cli
