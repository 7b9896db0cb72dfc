#include "ShapeCommand.h"

#include "MethodCommandOutput.h"
#include "ShapeOptions.h"
#include "analysis/MethodError.h"
#include "analysis/PeakShape.h"
#include "presentation/CurveReadMessages.h"
#include "presentation/MethodMessages.h"
#include "presentation/MethodReports.h"

namespace tsc::cli {

int RunShapeCommand(const std::vector<std::string>& arguments) {
    const ShapeParseResult parsed = ParseShapeCommandLine(arguments);
    if (parsed.outcome != MethodParseOutcome::Kind::Run)
        return FinishParse(parsed.outcome, parsed.text, "shape");
    const ShapeCommandOptions& options = parsed.options;

    analysis::PeakShapeResult result;
    try {
        result = analysis::PeakShape(analysis::ReadMeasuredCurve(options.file, options.read),
                                     options.peakTm_K);
    } catch (const analysis::CurveReadError& error) {
        WriteError(CurveReadErrorEnglish(error));
        return 1;
    } catch (const analysis::MethodError& error) {
        WriteError(options.file + ": " + MethodErrorSentence(error));
        return 1;
    }
    return WriteReport(options.format == MethodReportFormat::Json ? PeakShapeReportJson(result)
                                                                  : PeakShapeReportTable(result))
               ? 0
               : 1;
}

}  // namespace tsc::cli
