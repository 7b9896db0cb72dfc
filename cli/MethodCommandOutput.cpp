/*
 * Writes the output the method commands share: error sentences and usage errors on stderr, help
 * and reports on stdout. It turns whether stdout took them into the exit status 0, 1 or 2.
 */
#include "MethodCommandOutput.h"

#include <cstdio>

#include "StdoutWritten.h"

namespace tsc::cli {

void WriteError(const std::string& sentence) {
    std::fflush(stdout);
    std::fputs(("tscsim-cli: " + sentence + "\n").c_str(), stderr);
}

int FinishParse(MethodParseOutcome::Kind outcome, const std::string& text,
                const std::string& command) {
    if (outcome == MethodParseOutcome::Kind::Help) {
        std::fputs(text.c_str(), stdout);
        return StdoutWritten("the help text") ? 0 : 1;
    }
    // A usage error is the only path that returns 2, apart from 1 for a failed write.
    std::fputs(("tscsim-cli " + command + ": " + text).c_str(), stderr);
    return 2;
}

bool WriteReport(const std::string& report) {
    std::fwrite(report.data(), 1, report.size(), stdout);
    return StdoutWritten("the results");
}

}  // namespace tsc::cli
