#pragma once

#include <string>
#include <vector>

// `tscsim-cli polarization FILE --heating-rate B --area S [--voltage U --thickness D]`:
// the depolarized charge, the polarization and the residual polarization of a
// TSDC curve, and the relaxation strength.
//
// stderr: why the file could not be read or the curve holds no charge;
// exit:   0 done (warnings are part of the report), 1 a bad file or curve,
//         2 a usage error.
namespace tsc::cli {

int RunPolarizationCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
