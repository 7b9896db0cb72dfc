#pragma once

#include <string>

#include "analysis/InitialRise.h"
#include "analysis/PeakShape.h"

// The classical methods' results as the window shows them: a few Japanese
// lines, numbers with the given decimal separator and values with their errors
// as the fit's table writes them (ValueWithError.h). What the analysis could
// not find is said, never written as a number.
namespace tsc {

// E with its error, the range fitted (up to `upTo` of Im) and its points, and
// E at each of the other cuts, e.g.
//   "E = 0.801 ± 0.012 eV\n範囲 270.1 – 300.3 K (極大の 15 % まで)、31 点\n…"
std::string InitialRiseTextJapanese(const analysis::InitialRiseResult& result, double upTo,
                                    char separator);

// Tm, T1, T2 with τ, δ, ω; E from each of them; μg and the order b it gives.
std::string PeakShapeTextJapanese(const analysis::PeakShapeResult& result, char separator);

}  // namespace tsc
