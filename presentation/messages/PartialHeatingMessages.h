#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/PartialHeating.h"

// Partial heating's warnings and the trend of its E as sentences: English for
// tscsim-cli and its reports, each ending with a full stop; Japanese for the
// window, without one. `files` name the curves by index.
namespace tsc {

//   "b.csv: its stop temperature (350 K) is not above the one before; …"
std::string PartialHeatingWarningSentence(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files);

//   "E rises with Tstop, from 0.912 eV at 300 K to 1.105 eV at 380 K (…): a distribution …"
// Empty for an unknown trend.
std::string EnergyTrendSentence(const analysis::EnergyTrend& trend);

//   "「b.csv」: 停止温度 (350 K) が前の曲線より高くありません。…"
std::string PartialHeatingWarningJapanese(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files,
                                          char separator = '.');
//   "E は停止温度とともに誤差を超えて上がっています (…)。…"; empty for an unknown trend.
std::string EnergyTrendJapanese(const analysis::EnergyTrend& trend, char separator = '.');

}  // namespace tsc
