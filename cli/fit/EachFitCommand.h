#pragma once

#include "cli/fit/FitOptions.h"

// `tscsim-cli fit --each FILE...`: each file fitted on its own, as
// `fit FILE` fits it, several at a time (--jobs), and one report of all of
// them on stdout, in the order the files were given.
//
// stderr: per file, in that order and as soon as the files before it are
//         done, what `fit FILE` says of it (why it could not be read or
//         fitted, its warnings, that it did not converge); on a terminal, how
//         many files are fitted so far;
// exit:   0 every fit converged, 1 some file could not be read or fitted or
//         its fit did not converge (all the others are still fitted and
//         reported), 130 stopped by Ctrl+C (nothing is written to stdout).
namespace tsc::cli {

int RunEachFitCommand(const FitCommandOptions& options);

}  // namespace tsc::cli
