#pragma once

#include <string>

#include "MethodOptionParsing.h"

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

}  // namespace tsc::cli
