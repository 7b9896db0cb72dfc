#pragma once

#include <string>
#include <vector>

// `tscsim-cli fit FILE [options]`: reads a measured curve, fits it and writes
// the report to stdout. Several files are fitted together (GlobalFitCommand.h),
// or with --each one by one (EachFitCommand.h).
//
// stderr: why the file could not be read or fitted; after the report, each of
//         the fit's warnings ("tscsim-cli: FILE: warning: …") and whether it
//         did not converge;
// exit:   0 the fit converged (with or without warnings), 1 a bad file or a
//         fit that did not converge (its report is still written), 2 a usage
//         error.
namespace tsc::cli {

int RunFitCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
