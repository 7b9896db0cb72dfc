/*
 * Runs the permittivity command. With --from, E, τ0 and the width of E are replaced by those of a
 * peak read from a fit's JSON, while the strength and ε∞ from the command line are kept. The
 * permittivity points are then computed for a frequency scan or a temperature scan and written in
 * the chosen format. A fault in the fit file is handled as a usage error when it concerns --peak,
 * and as kExitFailed otherwise.
 */
#include "cli/dielectric/PermittivityCommand.h"

#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/dielectric/FitPeakFile.h"
#include "cli/dielectric/PermittivityOptions.h"
#include "presentation/reports/PermittivityReport.h"

namespace tsc::cli {

int RunPermittivityCommand(const std::vector<std::string>& arguments) {
    const ParseResult<PermittivityCommandOptions> parsed = ParsePermittivityCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "permittivity");
    const PermittivityCommandOptions& options = parsed.options;

    // This is a copy so that the fit's values can overwrite E, τ0 and the width while keeping the
    // strength and ε∞.
    analysis::DebyeRelaxation relaxation = options.relaxation;
    if (options.fromFit) {
        try {
            const FitPeakRelaxation peak = ReadFitPeakRelaxation(*options.fromFit, options.peak);
            relaxation.E_eV = peak.E_eV;
            relaxation.tau0_s = peak.tau0_s;
            relaxation.width_eV = peak.width_eV;
        } catch (const FitPeakFileError& error) {
            // A fault of the command line, such as a missing --peak among several peaks, takes the
            // same path as a parse error; a newline is added to its sentence first.
            if (error.usage)
                return FinishParse(CommandOutcome::UsageError, error.sentence + "\n",
                                   "permittivity");
            WriteError(error.sentence);
            return kExitFailed;
        }
    }

    // fixed is a temperature in K for a frequency scan and a frequency in Hz for a temperature
    // scan; low and high bound the scanned quantity.
    const std::vector<analysis::PermittivityPoint> points =
        options.scan == PermittivityScan::Frequency
            ? analysis::PermittivityAgainstFrequency(relaxation, options.fixed, options.low,
                                                     options.high, options.points)
            : analysis::PermittivityAgainstTemperature(relaxation, options.fixed, options.low,
                                                       options.high, options.points);
    // Table leaves the switch so that the table is written after it. JSON gets the relaxation as
    // well as the points; CSV gets only the points.
    switch (options.format) {
        case ReportFormat::Json:
            return WriteReport(PermittivityReportJson(relaxation, points)) ? kExitDone
                                                                           : kExitFailed;
        case ReportFormat::Csv:
            return WriteReport(PermittivityReportCsv(points)) ? kExitDone : kExitFailed;
        case ReportFormat::Table:
            break;
    }
    return WriteReport(PermittivityReportTable(relaxation, points)) ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
