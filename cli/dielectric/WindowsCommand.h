#pragma once

#include <string>
#include <vector>

// `tscsim-cli windows FILE... --heating-rate B`: fits each window's peak as one
// Debye relaxation, checks it by its Bucci line, and fits the compensation
// line over the windows (ThermalWindows.h).
//
// stderr: why a file could not be read or fitted, and the warnings;
// exit:   0 done, 1 a bad file or a fit that failed or did not converge (the
//         report is still written for the latter), 2 a usage error, 130 Ctrl+C.
namespace tsc::cli {

int RunWindowsCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
