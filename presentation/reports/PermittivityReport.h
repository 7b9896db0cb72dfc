#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/DebyePermittivity.h"

// The permittivity a Debye relaxation implies, as text for tscsim-cli.
namespace tsc {

//   table: the relaxation, then columns f [Hz], T [K], ε', ε''
//   json:  {"E_eV", "tau0_s", "strength", "eps_inf", "E_width_eV",
//           "points": [{"f_Hz", "T_K", "eps_real", "eps_imag"}, ...]}
//   csv:   f_Hz,T_K,eps_real,eps_imag
std::string PermittivityReportTable(const analysis::DebyeRelaxation& relaxation,
                                    const std::vector<analysis::PermittivityPoint>& points);
std::string PermittivityReportJson(const analysis::DebyeRelaxation& relaxation,
                                   const std::vector<analysis::PermittivityPoint>& points);
std::string PermittivityReportCsv(const std::vector<analysis::PermittivityPoint>& points);

}  // namespace tsc
