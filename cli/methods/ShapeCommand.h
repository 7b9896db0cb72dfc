#pragma once

#include <string>
#include <vector>

// `tscsim-cli shape FILE [--peak Tm]`: E and the kinetic order of one peak from
// its half-intensity temperatures.
//
// stderr: why the file could not be read or the method found no peak;
// exit:   0 done (warnings are part of the report), 1 a bad file or no peak,
//         2 a usage error.
namespace tsc::cli {

int RunShapeCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
