#pragma once

#include <optional>
#include <string>
#include <utility>

#include "analysis/methods/MethodError.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandOutput.h"
#include "cli/common/ExitStatus.h"
#include "presentation/messages/MethodMessages.h"

// How a command of a classical kinetic method on one curve runs.
namespace tsc::cli {

// Reads the one curve of `file`, runs `method` on it and writes what `report`
// makes of the result. A curve that cannot be read, or that the method cannot
// take, is said on stderr. The exit status: 0, 1, or 130 when Ctrl+C stopped
// the reading or the writing.
template <typename Method, typename Report>
int ReportOnOneCurve(const std::string& file, const analysis::CurveReadOptions& read, Method method,
                     Report report) {
    const InterruptRequest interrupt;
    ProgressLine progress(stderr);
    const std::optional<analysis::MeasuredCurve> curve = ReadCurve(file, read, interrupt, progress);
    progress.Clear();
    if (!curve)
        return StoppedOrFailed(interrupt);
    decltype(method(std::declval<const analysis::MeasuredCurve&>())) result;
    try {
        result = method(*curve);
    } catch (const analysis::MethodError& error) {
        WriteError(file + ": " + MethodErrorSentence(error));
        return kExitFailed;
    }
    return WriteReport(report(result), interrupt);
}

}  // namespace tsc::cli
