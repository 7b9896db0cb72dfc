#pragma once

#include <string>
#include <vector>

// `tscsim-cli permittivity ...`: ε' and ε'' of a Debye relaxation against
// frequency or temperature.
//
// stderr: why the fit's file given with --from could not be used;
// exit:   0 done, 1 a bad fit file, 2 a usage error (also a --peak missing among
//         several peaks).
namespace tsc::cli {

int RunPermittivityCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
