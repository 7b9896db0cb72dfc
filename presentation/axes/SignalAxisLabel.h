#pragma once

#include <string>
#include <string_view>

namespace tsc {

// The unit of a measured curve's signal (its second column), as the column
// names above the data give it; empty when they give none. Only the last line
// before the first line of numbers is looked at: notes above it ("Heating rate
// 2 K/min") name other units. Columns are cut at commas, semicolons, tabs and
// spaces, a bracketed unit staying with the name before it.
//   "T_K,I_A\n200,1e-12"            -> "A"
//   "T [K]\tCurrent (pA)\n..."      -> "pA"
//   "Temperature counts\n..."       -> "counts"
//   "T  [k]  I  [A]\n..."           -> "A"
//   "T,I\n..." or no names at all   -> ""
std::string SignalUnitInHeader(std::string_view fileStart);

// The label of the signal axis: 電流 with an ampere unit, 信号 otherwise.
//   "pA" -> "電流 [pA]"   "counts" -> "信号 [counts]"   "" -> "信号"
std::string SignalAxisLabel(std::string_view unit);

}  // namespace tsc
