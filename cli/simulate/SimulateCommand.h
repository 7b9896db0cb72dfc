#pragma once

#include <string>
#include <vector>

// `tscsim-cli [options]`: one calculation run without a window, for scripts.
//
// stdout: the listing (header, empty line, one line per point) or CSV, each
//         point written as it is produced, so a failed run keeps what came before,
//         and flushed so that a file or pipe follows a long run; the run stops
//         at the first write that fails (a full disk, a closed pipe);
// stderr: "exp: OVERFLOW error" per overflow of the exponential, and the message
//         of an exception that ended the run;
// exit:   0 run ended normally, 1 an exception ended it or stdout could not be
//         written (also for --help), 2 usage error.
namespace tsc::cli {

int RunSimulateCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
