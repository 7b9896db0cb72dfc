#pragma once

#include <optional>
#include <string>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"
#include "cli/common/InterruptRequest.h"
#include "cli/common/ProgressLine.h"

// The streams every command of tscsim-cli writes: the results on stdout, the
// errors on stderr after what stdout holds so far.
namespace tsc::cli {

// Whether everything written to stdout got there (a closed stream or pipe, a
// full disk); says on stderr what was lost when not, e.g. "the help text".
bool StdoutWritten(const std::string& what);

// "tscsim-cli: <sentence>" on stderr, after what stdout holds so far.
void WriteError(const std::string& sentence);

// The report on stdout, a block at a time: kExitDone when all of it got there;
// kExitFailed, and a word on stderr, when stdout failed; kExitInterrupted when
// Ctrl+C (`interrupt`) stopped the writing, which then ends at the end of a
// line, and stderr says how many of the report's lines the output holds.
int WriteReport(const std::string& report, const InterruptRequest& interrupt);

// The exit status of a command that cannot go on: kExitInterrupted when Ctrl+C
// stopped it, else kExitFailed.
int StoppedOrFailed(const InterruptRequest& interrupt);

// What a parse that did not end in Run writes, and the exit status: the
// help or the version on stdout (0, or 1 when stdout failed), or "tscsim-cli <command>: "
// and the usage error on stderr (2). `command` is empty for the calculation run.
int FinishParse(CommandOutcome outcome, const std::string& text, const std::string& command);

// The curve of `file`, or why not: the English sentence, naming the file, and
// whether it was Ctrl+C (`interrupt`) that stopped the reading. Writes nothing.
struct CurveReading {
    std::optional<analysis::MeasuredCurve> curve;
    std::string fault;  // empty when read
    bool stopped = false;
};
CurveReading ReadCurveQuietly(const std::string& file, const analysis::CurveReadOptions& read,
                              const InterruptRequest& interrupt);

// The same, saying on stderr why the file was not read: the curve of `file`, or
// nothing when it cannot be read or Ctrl+C (`interrupt`) stopped the reading.
// `progress` says which file is being read while it takes long.
std::optional<analysis::MeasuredCurve> ReadCurve(const std::string& file,
                                                 const analysis::CurveReadOptions& read,
                                                 const InterruptRequest& interrupt,
                                                 ProgressLine& progress);

}  // namespace tsc::cli
