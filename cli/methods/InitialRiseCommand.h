#pragma once

#include <string>
#include <vector>

// `tscsim-cli initial-rise FILE [--peak Tm] [--upto F]`: E of one peak from the
// initial rise of the measured curve.
//
// stderr: why the file could not be read or the method found no peak;
// exit:   0 done (warnings are part of the report), 1 a bad file or no peak,
//         2 a usage error.
namespace tsc::cli {

int RunInitialRiseCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
