#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/ThermalWindows.h"

// The thermal windows' warnings as English sentences for tscsim-cli and its
// reports, each ending with a full stop. `files` name the windows by index.
namespace tsc {

//   "b.csv: the curve shows 2 maxima; a window should hold one elementary peak, …"
//   "The windows do not compensate: …"
std::string ThermalWindowWarningSentence(const analysis::ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files);

}  // namespace tsc
