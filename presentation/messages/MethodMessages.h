#pragma once

#include <string>
#include <vector>

#include "analysis/methods/HeatingRateMethod.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/PeakShape.h"

// The English sentences of the classical kinetic methods' warnings and errors,
// for tscsim-cli and its reports. Each ends with a full stop.
namespace tsc {

// `curveNames` name the curves by their index (the files as given); missing
// names become "curve 2" and so on.
std::string MethodErrorSentence(const analysis::MethodError& error,
                                const std::vector<std::string>& curveNames = {});

std::string WarningSentence(const analysis::HeatingRateWarning& warning);
std::string WarningSentence(const analysis::InitialRiseWarning& warning);
std::string WarningSentence(const analysis::PeakShapeWarning& warning);

}  // namespace tsc
