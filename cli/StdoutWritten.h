#pragma once

#include <cstdio>
#include <string>

namespace tsc::cli {

// Whether everything written to stdout got there (a closed stream, a full
// disk); says on stderr what was lost when not, e.g. "the help text".
inline bool StdoutWritten(const std::string& what) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fputs(("tscsim-cli: " + what + " could not be written to standard output.\n").c_str(),
               stderr);
    return false;
}

}  // namespace tsc::cli
