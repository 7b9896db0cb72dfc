#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DepolarizationCharge.h"
#include "analysis/dielectric/DepolarizationError.h"

// The depolarization analyses' errors and warnings in Japanese for the window,
// in the voice of the classical methods' sentences (no full stop at the end:
// the error box adds one, and the warnings stand one to a line). Their
// numbers take the window's decimal separator, as its results do.
namespace tsc {

//   ChargeNotPositive -> "電流を積分した電荷が -1,2E-9 C で、正になりません。…"
std::string DepolarizationErrorJapanese(const analysis::DepolarizationError& error, char separator);

//   CurrentAtEnd -> "曲線の終わり (400,0 K) でも電流は極大の 5 % あり、…"
std::string WarningJapanese(const analysis::PolarizationWarning& warning, char separator);
std::string WarningJapanese(const analysis::BucciWarning& warning, char separator);

// The thermal windows' and partial heating's sentences are in
// ThermalWindowMessages.h and PartialHeatingMessages.h.

}  // namespace tsc
