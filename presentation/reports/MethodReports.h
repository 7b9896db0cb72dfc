#pragma once

#include <string>
#include <vector>

#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"

// The classical kinetic methods' results as text for tscsim-cli: a readable
// table with ± errors, or JSON whose keys scripts can rely on (numbers as the
// fit's JSON writes them, null where not finite; warnings as English
// sentences), or for the heating rates CSV of the lines' points.
namespace tsc {

// `curveNames` name the curves in the order of result.heatingRates_K_per_min.
//   json: {"heating_rates_K_per_min": [...], "peaks": [{"Tm_K": [one per curve], "E_eV",
//          "E_eV_stderr", "V_per_s", "V_per_s_stderr", "V_error_factor"}], "warnings": [...]}
//   csv:  peak,curve,heating_rate_K_per_min,Tm_K,inverse_kTm_per_eV,ln_Tm2_over_beta
std::string HeatingRateReportTable(const analysis::HeatingRateResult& result,
                                   const std::vector<std::string>& curveNames);
std::string HeatingRateReportJson(const analysis::HeatingRateResult& result);
std::string HeatingRateReportCsv(const analysis::HeatingRateResult& result,
                                 const std::vector<std::string>& curveNames);

//   json: {"Tm_K", "Im", "E_eV", "E_eV_stderr", "T_from_K", "T_to_K", "points", "up_to",
//          "cuts": [{"up_to", "E_eV", "E_eV_stderr", "points"}], "warnings": [...]}
std::string InitialRiseReportTable(const analysis::InitialRiseResult& result, double upTo);
std::string InitialRiseReportJson(const analysis::InitialRiseResult& result, double upTo);

//   json: {"Tm_K", "Im", "T1_K", "T2_K", "E_tau_eV", "E_delta_eV", "E_omega_eV", "mu_g", "b",
//          "warnings": [...]}
std::string PeakShapeReportTable(const analysis::PeakShapeResult& result);
std::string PeakShapeReportJson(const analysis::PeakShapeResult& result);

}  // namespace tsc
