#include "InitialRiseCommand.h"

#include "InitialRiseOptions.h"
#include "MethodCommandOutput.h"
#include "analysis/MethodError.h"
#include "presentation/CurveReadMessages.h"
#include "presentation/MethodMessages.h"
#include "presentation/MethodReports.h"

namespace tsc::cli {

int RunInitialRiseCommand(const std::vector<std::string>& arguments) {
    const InitialRiseParseResult parsed = ParseInitialRiseCommandLine(arguments);
    if (parsed.outcome != MethodParseOutcome::Kind::Run)
        return FinishParse(parsed.outcome, parsed.text, "initial-rise");
    const InitialRiseCommandOptions& options = parsed.options;

    analysis::InitialRiseResult result;
    try {
        result = analysis::InitialRise(analysis::ReadMeasuredCurve(options.file, options.read),
                                       options.settings);
    } catch (const analysis::CurveReadError& error) {
        WriteError(CurveReadErrorEnglish(error));
        return 1;
    } catch (const analysis::MethodError& error) {
        WriteError(options.file + ": " + MethodErrorSentence(error));
        return 1;
    }
    const double upTo = options.settings.upTo;
    return WriteReport(options.format == MethodReportFormat::Json
                           ? InitialRiseReportJson(result, upTo)
                           : InitialRiseReportTable(result, upTo))
               ? 0
               : 1;
}

}  // namespace tsc::cli
