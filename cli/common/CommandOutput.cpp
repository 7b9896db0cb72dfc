#include "cli/common/CommandOutput.h"

#include <cstdio>
#include <new>
#include <utility>

#include "cli/common/ExitStatus.h"
#include "presentation/messages/CurveReadMessages.h"

namespace tsc::cli {

bool StdoutWritten(const std::string& what) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fputs(("tscsim-cli: " + what + " could not be written to standard output.\n").c_str(),
               stderr);
    return false;
}

void WriteError(const std::string& sentence) {
    std::fflush(stdout);
    std::fputs(("tscsim-cli: " + sentence + "\n").c_str(), stderr);
}

bool WriteReport(const std::string& report) {
    std::fwrite(report.data(), 1, report.size(), stdout);
    return StdoutWritten("the results");
}

int FinishParse(CommandOutcome outcome, const std::string& text, const std::string& command) {
    if (outcome != CommandOutcome::UsageError) {
        std::fputs(text.c_str(), stdout);
        return StdoutWritten(outcome == CommandOutcome::Version ? "the version" : "the help text")
                   ? kExitDone
                   : kExitFailed;
    }
    const std::string name = command.empty() ? "tscsim-cli" : "tscsim-cli " + command;
    std::fputs((name + ": " + text).c_str(), stderr);
    return kExitUsageError;
}

std::optional<analysis::MeasuredCurve> ReadCurve(const std::string& file,
                                                 const analysis::CurveReadOptions& read) {
    // Whatever stops the reading is a failure to read the file.
    try {
        return analysis::ReadMeasuredCurve(file, read);
    } catch (const analysis::CurveReadError& error) {
        WriteError(CurveReadErrorEnglish(error));
    } catch (const std::bad_alloc&) {
        analysis::CurveReadFacts outOfMemory;
        outOfMemory.fault = analysis::CurveReadFault::OutOfMemory;
        outOfMemory.file = file;
        WriteError(CurveReadErrorEnglish(analysis::CurveReadError(std::move(outOfMemory))));
    } catch (const std::exception& error) {
        WriteError(file + ": the file cannot be read: " + error.what());
    }
    return std::nullopt;
}

}  // namespace tsc::cli
