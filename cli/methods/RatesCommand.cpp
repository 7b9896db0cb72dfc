#include "cli/methods/RatesCommand.h"

#include <algorithm>
#include <optional>

#include "analysis/fitting/Fit.h"
#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/MethodError.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "cli/methods/RatesOptions.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/reports/MethodReports.h"

namespace tsc::cli {

namespace {

std::vector<double> FittedMaxima(const analysis::MeasuredCurve& curve, double heatingRate,
                                 const RatesCommandOptions& options, bool& converged,
                                 const InterruptRequest& interrupt, ProgressLine& progress) {
    analysis::FitSettings settings;
    settings.heatingRate_K_per_min = heatingRate;
    settings.peakCount = options.peaks;
    progress.Show("preparing the fit of " + curve.source + " (Ctrl+C stops)");
    const analysis::FitResult fit =
        analysis::FitCurve(curve, settings, interrupt.flag(), [&](const analysis::FitProgress& p) {
            progress.Show(curve.source + ": " + FitProgressEnglish(p));
        });
    if (interrupt.requested())
        throw analysis::FitCancelled();
    converged = fit.converged;
    std::vector<double> Tm;
    for (const analysis::PeakResult& peak : fit.peaks)
        Tm.push_back(peak.Tm_K);
    std::sort(Tm.begin(), Tm.end());
    return Tm;
}

std::string Report(const analysis::HeatingRateResult& result, const RatesCommandOptions& options) {
    switch (options.format) {
        case ReportFormat::Table:
            return HeatingRateReportTable(result, options.files);
        case ReportFormat::Json:
            return HeatingRateReportJson(result);
        case ReportFormat::Csv:
            return HeatingRateReportCsv(result, options.files);
    }
    return {};
}

}  // namespace

int RunRatesCommand(const std::vector<std::string>& arguments) {
    const ParseResult<RatesCommandOptions> parsed = ParseRatesCommandLine(arguments);
    if (parsed.outcome != CommandOutcome::Run)
        return FinishParse(parsed.outcome, parsed.text, "rates");
    const RatesCommandOptions& options = parsed.options;

    std::vector<analysis::HeatingRateCurve> curves;
    std::vector<analysis::MeasuredCurve> read;  // to tell a file given twice
    std::vector<std::string> unconverged;
    analysis::HeatingRateResult result;
    std::string current;  // the file being worked on, for the messages
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    try {
        for (std::size_t c = 0; c < options.files.size(); ++c) {
            current = options.files[c];
            const std::optional<analysis::MeasuredCurve> curve =
                ReadCurve(current, options.read, interrupt, progress);
            if (!curve)
                return StoppedOrFailed(interrupt);
            for (std::size_t earlier = 0; earlier < read.size(); ++earlier)
                if (read[earlier].T == curve->T && read[earlier].I == curve->I) {
                    current.clear();
                    throw analysis::MethodError(analysis::MethodErrorKind::SameCurveTwice, earlier,
                                                0, c);
                }
            read.push_back(*curve);
            bool converged = true;
            curves.push_back({options.heatingRates_K_per_min[c],
                              options.maxima == MaximaSource::Fit
                                  ? FittedMaxima(*curve, options.heatingRates_K_per_min[c], options,
                                                 converged, interrupt, progress)
                                  : analysis::HighestMaximaTm(*curve, options.peaks)});
            if (!converged)
                unconverged.push_back(current);
        }
        current.clear();
        progress.Clear();
        result = analysis::HeatingRateAnalysis(curves);
    } catch (const analysis::FitCancelled&) {
        progress.Clear();
        WriteError(current + ": the fit was stopped (Ctrl+C).");
        return kExitInterrupted;
    } catch (const analysis::MethodError& error) {
        progress.Clear();
        WriteError((current.empty() ? "" : current + ": ") +
                   MethodErrorSentence(error, options.files));
        return kExitFailed;
    } catch (const analysis::FitError& error) {
        progress.Clear();
        WriteError(current + ": " + FitErrorEnglish(error));
        return kExitFailed;
    } catch (const std::exception& error) {
        progress.Clear();
        WriteError((current.empty() ? "" : current + ": ") + "the fit failed: " + error.what());
        return kExitFailed;
    }

    if (const int written = WriteReport(Report(result, options), interrupt); written != kExitDone)
        return written;
    for (const std::string& file : unconverged)
        WriteError(file +
                   ": the fit did not converge; the maxima used are those after its last "
                   "iteration.");
    return unconverged.empty() ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
