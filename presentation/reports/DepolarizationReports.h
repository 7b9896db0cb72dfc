#pragma once

#include <string>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DepolarizationCharge.h"

// The depolarization analyses' results as text for tscsim-cli: a readable
// table with ± errors, JSON whose keys scripts can rely on (numbers as the
// fit's JSON writes them, null where not finite or not asked for; warnings as
// English sentences), or CSV of the points.
namespace tsc {

//   json: {"charge_C", "charge_C_stderr", "polarization_C_per_m2",
//          "polarization_C_per_m2_stderr", "relaxation_strength",
//          "relaxation_strength_stderr", "noise_A", "warnings": [...]}
//   csv:  T_K,I_A,P_C_per_m2
std::string PolarizationReportTable(const analysis::PolarizationResult& result,
                                    const analysis::PolarizationSettings& settings);
std::string PolarizationReportJson(const analysis::PolarizationResult& result);
std::string PolarizationReportCsv(const analysis::PolarizationResult& result);

//   json: {"E_eV", "E_eV_stderr", "tau0_s", "tau0_s_stderr", "tau0_error_factor",
//          "range_K": [lo, hi], "points_in_range", "reduced_chi_squared",
//          "points": [[T_K, tau_s], ...], "warnings": [...]}
//   csv:  T_K,inverse_kT_per_eV,tau_s,ln_tau_s,in_range (1 inside the range fitted, else 0)
std::string BucciReportTable(const analysis::BucciResult& result);
std::string BucciReportJson(const analysis::BucciResult& result);
std::string BucciReportCsv(const analysis::BucciResult& result);

}  // namespace tsc
