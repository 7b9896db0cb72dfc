#pragma once

#include <string>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DepolarizationCharge.h"
#include "analysis/dielectric/DepolarizationError.h"

// The depolarization analyses' errors and warnings as English sentences for
// tscsim-cli and its reports, each ending with a full stop.
namespace tsc {

//   ChargeNotPositive -> "the current integrates to a charge of -1.2e-09 C, not a positive one:
//   ..."
std::string DepolarizationErrorSentence(const analysis::DepolarizationError& error);

//   CurrentAtEnd -> "At the end of the curve (400 K) the current is still 5 % of the maximum: ..."
std::string WarningSentence(const analysis::PolarizationWarning& warning);
std::string WarningSentence(const analysis::BucciWarning& warning);

}  // namespace tsc
