#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/PartialHeating.h"

// Partial heating's warnings and the trend of its E as English sentences for
// tscsim-cli and its reports, each ending with a full stop. `files` name the
// curves by index.
namespace tsc {

//   "b.csv: its stop temperature (350 K) is not above the one before; …"
std::string PartialHeatingWarningSentence(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files);

//   "E rises with Tstop, from 0.912 eV at 300 K to 1.105 eV at 380 K (…): a distribution …"
// Empty for an unknown trend.
std::string EnergyTrendSentence(const analysis::EnergyTrend& trend);

}  // namespace tsc
