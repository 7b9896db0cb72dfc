#pragma once

#include <string>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DebyePermittivity.h"
#include "analysis/dielectric/DepolarizationCharge.h"

// The depolarization analyses' results as the window shows them: a few
// Japanese lines in the community's words, numbers with the given decimal
// separator and values with their errors as the fit's table writes them
// (ValueWithError.h). What the analysis could not find is said, never written
// as a number.
namespace tsc {

// The charge, the polarization and, with U and D, the relaxation strength:
//   "分極量 Q = (1.6057 ± 0.0012)E-8 C\n分極 P0 = Q/S = …\n緩和強度 Δε = …\n"
//   "積分 200,0 – 350,0 K (B 2 K/min、S 1 mm2)"
std::string PolarizationTextJapanese(const analysis::PolarizationResult& result,
                                     const analysis::PolarizationSettings& settings,
                                     char separator);

// E and τ0 with their errors, the range fitted and how it was chosen, χ²:
//   "E = 0,7998 ± 0,0011 eV\nτ0 = (1,01 ± 0,05)E-12 s (×/÷ 1,05)\n範囲 …"
std::string BucciTextJapanese(const analysis::BucciResult& result,
                              const analysis::BucciSettings& settings, char separator);

// Where ε'' peaks on the scan shown and the relaxation time there:
//   "ε'' の極大 0,1234 Hz で 1,5 (ωτ = 1)"
std::string PermittivityTextJapanese(const analysis::DebyeRelaxation& relaxation,
                                     const std::vector<analysis::PermittivityPoint>& points,
                                     bool againstFrequency, char separator);

}  // namespace tsc
