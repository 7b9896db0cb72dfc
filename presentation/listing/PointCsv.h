#pragma once

#include <string>

#include "core/TscCalculationState.h"

// Points as CSV, for scripts and spreadsheets: a header "T_K,I_A", then one row
// per point with both values in the shortest text that reads back to the same
// double, always with ".": {200, 1.1885e-20} -> "200,1.1885e-20"; +inf -> "inf".
namespace tsc {

extern const char* const kCsvHeader;

std::string ShortestRoundTrip(double value);
std::string FormatCsvRow(const TscPoint& point);

}  // namespace tsc
