#pragma once

#include <string>
#include <utility>

#include "MethodOptionParsing.h"
#include "analysis/reading/MeasuredCurve.h"
#include "analysis/methods/MethodError.h"
#include "presentation/messages/CurveReadMessages.h"
#include "presentation/messages/MethodMessages.h"

// The streams and exit statuses the commands of the classical kinetic methods
// share with `fit`.
namespace tsc::cli {

// "tscsim-cli: <sentence>" on stderr, after what stdout holds so far.
void WriteError(const std::string& sentence);

// Help on stdout (0, or 1 when stdout failed), or the usage error on stderr (2).
int FinishParse(MethodParseOutcome::Kind outcome, const std::string& text,
                const std::string& command);

// The report on stdout; false (and a word on stderr) when it did not get there.
bool WriteReport(const std::string& report);

// Reads the one curve of `file`, runs `method` on it and writes what `report`
// makes of the result. A curve that cannot be read, or that the method cannot
// take, is said on stderr. The exit status: 0, or 1.
template <typename Method, typename Report>
int ReportOnOneCurve(const std::string& file, const analysis::CurveReadOptions& read, Method method,
                     Report report) {
    decltype(method(std::declval<const analysis::MeasuredCurve&>())) result;
    try {
        result = method(analysis::ReadMeasuredCurve(file, read));
    } catch (const analysis::CurveReadError& error) {
        WriteError(CurveReadErrorEnglish(error));
        return 1;
    } catch (const analysis::MethodError& error) {
        WriteError(file + ": " + MethodErrorSentence(error));
        return 1;
    }
    return WriteReport(report(result)) ? 0 : 1;
}

}  // namespace tsc::cli
