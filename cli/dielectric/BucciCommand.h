#pragma once

#include <string>
#include <vector>

// `tscsim-cli bucci FILE --heating-rate B [--range LO:HI]`: the relaxation times
// of a TSDC curve and E and τ0 from their line.
//
// stderr: why the file could not be read or the line could not be drawn;
// exit:   0 done (warnings are part of the report), 1 a bad file or curve,
//         2 a usage error.
namespace tsc::cli {

int RunBucciCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
