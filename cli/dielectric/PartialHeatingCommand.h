#pragma once

#include <string>
#include <vector>

// `tscsim-cli partial-heating FILE... --heating-rate B --stop-temperature T1,...`:
// Tm and the initial-rise E of each curve against its stop temperature, and
// whether E rises with it (PartialHeating.h).
//
// stderr: why a file could not be read or analysed, and the warnings;
// exit:   0 done, 1 a bad file or a curve without a peak, 2 a usage error.
namespace tsc::cli {

int RunPartialHeatingCommand(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
