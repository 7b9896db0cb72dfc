#pragma once

#include <optional>
#include <string>
#include <utility>

#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/methods/MethodError.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "presentation/messages/DepolarizationMessages.h"
#include "presentation/messages/MethodMessages.h"

// How a command on one depolarization curve runs.
namespace tsc::cli {

// Reads the one curve of `file`, runs `analysis` on it and writes what `report`
// makes of the result. A curve that cannot be read, or that the analysis
// cannot take, is said on stderr. The exit status: 0, or 1.
template <typename Analysis, typename Report>
int ReportOnDepolarizationCurve(const std::string& file, const analysis::CurveReadOptions& read,
                                Analysis analysis, Report report) {
    const std::optional<analysis::MeasuredCurve> curve = ReadCurve(file, read);
    if (!curve)
        return kExitFailed;
    decltype(analysis(std::declval<const analysis::MeasuredCurve&>())) result;
    try {
        result = analysis(*curve);
    } catch (const analysis::MethodError& error) {
        WriteError(file + ": " + MethodErrorSentence(error));
        return kExitFailed;
    } catch (const analysis::DepolarizationError& error) {
        WriteError(file + ": " + DepolarizationErrorSentence(error));
        return kExitFailed;
    }
    return WriteReport(report(result)) ? kExitDone : kExitFailed;
}

}  // namespace tsc::cli
