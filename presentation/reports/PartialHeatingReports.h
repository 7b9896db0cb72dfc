#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/PartialHeating.h"

// Partial heating as text for `tscsim-cli partial-heating`: the E–Tstop and
// Tm–Tstop table with ± errors, JSON (numbers to 17 digits, null where not
// finite; the trend of E and the warnings as English sentences under
// "warnings", the trend first), or CSV of the curves. `files` name the curves.
//   json: {"heating_rate_K_per_min",
//          "curves": [{"file", "Tstop_K", "Tm_K", "E_eV", "E_eV_stderr"}],
//          "E_trend": {"kind": "rising"|"flat"|"falling", "slope_eV_per_K",
//                      "slope_eV_per_K_stderr"} or null,
//          "warnings": [...]}
//   csv:  "# E trend: " and "# warning: " lines, then file,Tstop_K,Tm_K,E_eV,E_eV_stderr
namespace tsc {

std::string PartialHeatingReportTable(const analysis::PartialHeatingResult& result,
                                      double heatingRate_K_per_min,
                                      const std::vector<std::string>& files);
std::string PartialHeatingReportJson(const analysis::PartialHeatingResult& result,
                                     double heatingRate_K_per_min,
                                     const std::vector<std::string>& files);
std::string PartialHeatingReportCsv(const analysis::PartialHeatingResult& result,
                                    double heatingRate_K_per_min,
                                    const std::vector<std::string>& files);

}  // namespace tsc
