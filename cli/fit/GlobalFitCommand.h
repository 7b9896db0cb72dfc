#pragma once

#include "cli/fit/FitOptions.h"

// `tscsim-cli fit FILE FILE... --heating-rate B1,B2,...`: reads every curve,
// fits them together (E, V and b shared) and writes the report to stdout.
//
// stderr: which file could not be read or fitted, or that the fit did not converge;
// exit:   as a single fit's: 0 converged, 1 a bad file or a fit that did not
//         converge (its report is still written), 130 stopped by Ctrl+C.
namespace tsc::cli {

int RunGlobalFitCommand(const FitCommandOptions& options);

}  // namespace tsc::cli
