#include "cli/fit/FitFile.h"

#include "analysis/fitting/Fit.h"
#include "cli/common/CommandOutput.h"
#include "presentation/messages/FitMessages.h"

namespace tsc::cli {

SeparateFit FitFile(const std::string& file, const analysis::CurveReadOptions& read,
                    const analysis::FitSettings& asked, const InterruptRequest& interrupt,
                    ProgressLine* progress) {
    SeparateFit fit{file, asked, std::nullopt, {}};
    if (progress)
        progress->Show("reading " + file + " (Ctrl+C stops)");
    CurveReading reading = ReadCurveQuietly(file, read, interrupt);
    if (!reading.curve) {
        fit.fault = std::move(reading.fault);
        return fit;
    }
    try {
        if (progress)
            progress->Show("preparing the fit of " + file + " (Ctrl+C stops)");
        analysis::ProgressReport report;
        if (progress)
            report = [progress](const analysis::FitProgress& p) {
                progress->Show(FitProgressEnglish(p));
            };
        analysis::FitResult result =
            analysis::FitCurve(*reading.curve, asked, interrupt.flag(), report);
        if (interrupt.requested())
            throw analysis::FitCancelled();
        fit.result = std::move(result);
    } catch (const analysis::FitCancelled&) {
        fit.fault = file + ": the fit was stopped (Ctrl+C).";
    } catch (const analysis::FitError& error) {
        // Too few points, a start out of range …: the sentence says what, we add which file.
        fit.fault = file + ": " + FitErrorEnglish(error);
    } catch (const std::exception& error) {
        fit.fault = file + ": the fit failed: " + error.what();
    }
    return fit;
}

std::vector<std::string> FitFileSentences(const SeparateFit& fit) {
    if (!fit.result)
        return {fit.fault};
    // The report holds the warnings too, but a report piped into a file or a
    // script is not read: the terminal gets them as well. That the fit did not
    // converge is said once, with its iterations.
    std::vector<std::string> sentences;
    for (const analysis::FitWarning& warning : fit.result->warnings)
        if (warning.kind != analysis::FitWarning::Kind::NotConverged)
            sentences.push_back(fit.file + ": warning: " + FitWarningEnglish(warning));
    if (!fit.result->converged)
        sentences.push_back(fit.file +
                            ": the fit did not converge; the figures written are those "
                            "after its last iteration (" +
                            std::to_string(fit.result->iterations) + ").");
    return sentences;
}

}  // namespace tsc::cli
