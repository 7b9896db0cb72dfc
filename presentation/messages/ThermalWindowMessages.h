#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/ThermalWindows.h"

// The thermal windows' warnings as sentences: English for tscsim-cli and its
// reports, each ending with a full stop; Japanese for the window, like the
// classical methods' without a full stop. `files` name the windows by index.
namespace tsc {

//   "b.csv: the curve shows 2 maxima; a window should hold one elementary peak, …"
//   "The windows do not compensate: …"
std::string ThermalWindowWarningSentence(const analysis::ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files);

//   "「b.csv」: 曲線に極大が 2 個あります。…"
//   "窓は補償則に従っていません: …"
std::string ThermalWindowWarningJapanese(const analysis::ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files,
                                         char separator = '.');

}  // namespace tsc
