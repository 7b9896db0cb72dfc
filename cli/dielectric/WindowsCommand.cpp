/*
 * Runs the windows command. It reads each file in order and analyses it as a thermal window with
 * its own Tp and the shared heating rate and area. The windows are gathered into one result, and
 * the report and then the warnings are written. The analyses run while an InterruptRequest is
 * alive, and its flag is passed to every fit, so Ctrl+C stops the current fit. Each kind of
 * failure is reported with the name of the file being worked on. The exit status is kExitDone only
 * when every window's fit converged.
 */
#include "cli/dielectric/WindowsCommand.h"

#include <algorithm>
#include <optional>

#include "analysis/dielectric/ThermalWindows.h"
#include "analysis/methods/MethodError.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/common/InterruptRequest.h"
#include "cli/dielectric/WindowsOptions.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/messages/ThermalWindowMessages.h"
#include "presentation/reports/ThermalWindowReports.h"

namespace tsc::cli {

namespace {

// Picks the writer for the chosen format; each writer gets the heating rate and the file names.
// The empty return is reached only by a format value outside the three cases.
std::string Report(const analysis::ThermalWindowResult& result,
                   const WindowsCommandOptions& options) {
    switch (options.format) {
        case ReportFormat::Table:
            return ThermalWindowReportTable(result, options.heatingRate_K_per_min, options.files);
        case ReportFormat::Json:
            return ThermalWindowReportJson(result, options.heatingRate_K_per_min, options.files);
        case ReportFormat::Csv:
            return ThermalWindowReportCsv(result, options.heatingRate_K_per_min, options.files);
    }
    return {};
}

}  // namespace

int RunWindowsCommand(const std::vector<std::string>& arguments) {
    const ParseResult<WindowsCommandOptions> parsed = ParseWindowsCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "windows");
    const WindowsCommandOptions& options = parsed.options;

    // The heating rate and the area are the same for every curve.
    const analysis::ThermalWindowSettings settings{options.heatingRate_K_per_min, options.area_mm2};
    std::vector<analysis::ThermalWindow> windows;
    std::string current;  // the file being worked on, for the messages
    try {
        // Created inside the try block, it lives only while the files are read and analysed.
        const InterruptRequest interrupt;
        for (std::size_t c = 0; c < options.files.size(); ++c) {
            // current is set before reading, so every handler below names the file that failed.
            current = options.files[c];
            const std::optional<analysis::MeasuredCurve> curve = ReadCurve(current, options.read);
            if (!curve)
                return kExitFailed;
            windows.push_back(analysis::AnalyseThermalWindow(*curve, options.Tp_K[c], settings,
                                                             interrupt.flag()));
        }
    } catch (const analysis::FitCancelled&) {
        WriteError(current + ": the fit was stopped (Ctrl+C).");
        // A Ctrl+C stop gets its own exit status, distinct from a failed fit.
        return kExitInterrupted;
    } catch (const analysis::FitError& error) {
        WriteError(current + ": " + FitErrorEnglish(error));
        return kExitFailed;
    } catch (const analysis::MethodError& error) {
        WriteError(current + ": " + MethodErrorSentence(error));
        return kExitFailed;
    } catch (const std::exception& error) {
        WriteError(current + ": the fit failed: " + error.what());
        return kExitFailed;
    }
    const analysis::ThermalWindowResult result = analysis::GatherThermalWindows(std::move(windows));

    if (!WriteReport(Report(result, options)))
        return kExitFailed;
    // The report holds the warnings too, but a report piped into a file is not read.
    for (const analysis::ThermalWindowWarning& warning : result.warnings)
        WriteError("warning: " + ThermalWindowWarningSentence(warning, options.files));
    // A fit that did not converge is still reported, but the run then ends with kExitFailed;
    // all_of over no windows gives true.
    const bool converged =
        std::all_of(result.windows.begin(), result.windows.end(),
                    [](const analysis::ThermalWindow& w) { return w.fit.converged; });
    return converged ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
