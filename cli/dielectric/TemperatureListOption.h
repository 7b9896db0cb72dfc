#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

// Temperatures given one per file, in the unit the curves are read in.
namespace tsc::cli {

// The pieces of `text` between commas in kelvin, one per file; each a number
// above absolute zero (Complaint otherwise, naming `option`):
//   ("--stop-temperature", "300,320", Kelvin, 2)  -> {300, 320}
//   ("--stop-temperature", "25,50", Celsius, 2)   -> {298.15, 323.15}
//   ("--stop-temperature", "300", Kelvin, 2)      -> Complaint (one per file)
//   ("--stop-temperature", "-300", Celsius, 1)    -> Complaint (below 0 K)
std::vector<double> TemperatureList(const std::string& option, const std::string& text,
                                    analysis::TemperatureUnit unit, std::size_t files);

}  // namespace tsc::cli
