/*
 * Runs the peak-shape command. It parses the arguments and passes help and usage errors to
 * FinishParse. Otherwise it reads the one curve and applies the peak-shape method at the maximum
 * chosen by --peak, or at the highest without it. It writes a table or JSON report and exits with
 * 0 or 1.
 */
#include "ShapeCommand.h"

#include "MethodCommandOutput.h"
#include "ShapeOptions.h"
#include "analysis/methods/PeakShape.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

int RunShapeCommand(const std::vector<std::string>& arguments) {
    const ShapeParseResult parsed = ParseShapeCommandLine(arguments);
    if (parsed.outcome != MethodParseOutcome::Kind::Run)
        return FinishParse(parsed.outcome, parsed.text, "shape");
    const ShapeCommandOptions& options = parsed.options;

    return ReportOnOneCurve(
        options.file, options.read,
        [&](const analysis::MeasuredCurve& curve) {
            return analysis::PeakShape(curve, options.peakTm_K);
        },
        [&](const analysis::PeakShapeResult& result) {
            return options.format == MethodReportFormat::Json ? PeakShapeReportJson(result)
                                                              : PeakShapeReportTable(result);
        });
}

}  // namespace tsc::cli
