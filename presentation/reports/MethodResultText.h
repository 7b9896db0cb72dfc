#pragma once

#include <string>

#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/PeakShape.h"

// The classical methods' results as the window shows them: a few Japanese
// lines, numbers with the given decimal separator and values with their errors
// as the fit's table writes them (ValueWithError.h). What the analysis could
// not find is said, never written as a number.
namespace tsc {

// Two lines per peak: E and V with their errors, then the heating rates and
// the peak's maximum on each curve, e.g.
//   "ピーク 1: E = 0.801 ± 0.012 eV　V = (1.2 ± 0.3)E8 1/s\n"
//   "B 1 / 2 / 5 K/min で Tm 350.2 / 356.1 / 364.8 K"
// With two curves the line passes through both points and has no errors: the
// values stand alone and the line says why.
std::string HeatingRateTextJapanese(const analysis::HeatingRateResult& result, char separator);

// E with its error, the range fitted (up to `upTo` of Im) and its points, and
// E at each of the other cuts, e.g.
//   "E = 0.801 ± 0.012 eV\n範囲 270.1 – 300.3 K (極大の 15 % まで)、31 点\n…"
std::string InitialRiseTextJapanese(const analysis::InitialRiseResult& result, double upTo,
                                    char separator);

// Tm, T1, T2 with τ, δ, ω; E from each of them; μg and the order b it gives.
std::string PeakShapeTextJapanese(const analysis::PeakShapeResult& result, char separator);

}  // namespace tsc
