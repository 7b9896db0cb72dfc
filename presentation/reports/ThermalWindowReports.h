#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/ThermalWindows.h"

// The thermal windows as text for `tscsim-cli windows`: a readable table with ±
// errors, JSON whose keys scripts can rely on (numbers to 17 digits, null where
// not finite or not given; warnings as English sentences), or CSV of the
// windows. `files` name the windows in order.
//   json: {"heating_rate_K_per_min",
//          "windows": [{"file", "Tp_K", "Tm_K", "E_eV", "E_eV_stderr", "tau0_s",
//                       "tau0_s_stderr", "P0_C_per_m2", "P0_C_per_m2_stderr",
//                       "bucci": {"E_eV", "E_eV_stderr", "tau0_s", "tau0_s_stderr",
//                                 "range_K"} or null}],
//          "compensation": {"Tc_K", "Tc_K_stderr", "tauc_s", "tauc_s_stderr", "r_squared",
//                           "chi_squared", "degrees_of_freedom"} or null,
//          "map": [{"file", "inverse_T_per_K": [2], "ln_tau_s": [2]}], "warnings": [...]}
//   csv:  "# " lines with the compensation and the warnings, then
//         file,Tp_K,Tm_K,E_eV,E_eV_stderr,tau0_s,tau0_s_stderr,P0_C_per_m2,P0_C_per_m2_stderr,
//         E_bucci_eV,E_bucci_eV_stderr
namespace tsc {

std::string ThermalWindowReportTable(const analysis::ThermalWindowResult& result,
                                     double heatingRate_K_per_min,
                                     const std::vector<std::string>& files);
std::string ThermalWindowReportJson(const analysis::ThermalWindowResult& result,
                                    double heatingRate_K_per_min,
                                    const std::vector<std::string>& files);
std::string ThermalWindowReportCsv(const analysis::ThermalWindowResult& result,
                                   double heatingRate_K_per_min,
                                   const std::vector<std::string>& files);

}  // namespace tsc
