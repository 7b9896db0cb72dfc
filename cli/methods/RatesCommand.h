#pragma once

#include <string>
#include <vector>

// `tscsim-cli rates FILE... --heating-rate B1,B2,...`: reads the curves, finds
// each one's peak maxima (from fits, or from the smoothed curve), and writes
// E and V of every peak from the heating-rate method.
//
// stderr: why a file could not be read or fitted, which fits did not converge;
// exit:   0 done, 1 a bad file, a failed method, or a fit that did not converge
//         (the report is still written), 2 a usage error.
namespace tsc::cli {

int RunRatesCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
