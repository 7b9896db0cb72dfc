/*
 * Runs the polarization command. After parsing, it hands the file and read options to
 * ReportOnDepolarizationCurve together with two lambdas. One computes the polarization from the
 * read curve and the settings; the other turns the result into report text in the chosen format.
 */
#include "cli/dielectric/PolarizationCommand.h"

#include "cli/dielectric/DepolarizationCurve.h"
#include "cli/dielectric/PolarizationOptions.h"
#include "presentation/reports/DepolarizationReports.h"

namespace tsc::cli {

int RunPolarizationCommand(const std::vector<std::string>& arguments) {
    const ParseResult<PolarizationCommandOptions> parsed = ParsePolarizationCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "polarization");
    const PolarizationCommandOptions& options = parsed.options;

    return ReportOnDepolarizationCurve(
        options.file, options.read,
        [&](const analysis::MeasuredCurve& curve) {
            return analysis::Polarization(curve, options.settings);
        },
        [&](const analysis::PolarizationResult& result) {
            // Table leaves the switch so that the table is written after it; it is the only report
            // that also takes the settings.
            switch (options.format) {
                case ReportFormat::Json:
                    return PolarizationReportJson(result);
                case ReportFormat::Csv:
                    return PolarizationReportCsv(result);
                case ReportFormat::Table:
                    break;
            }
            return PolarizationReportTable(result, options.settings);
        });
}

}  // namespace tsc::cli
