#pragma once

#include <optional>
#include <string_view>

// The heating rate a curve file states in its header, in K/min.
//
// A header line names the rate ("heating rate", "heating-rate", "β" or
// "beta", any case, after an optional "#") and gives a number with its unit,
// one of K/min, K/s, °C/min, °C/s, ℃/min, ℃/s, C/min, C/s (a step of the
// two scales is the same size). The search ends at the first line that
// starts with a number: the data begin there.
//   "Heating rate 2 K/min"      -> 2
//   "# β = 1 K/s"               -> 60
//   "beta: 0,5 °C/s"            -> 30
//   "Heating rate: fast"        -> nullopt (no number)
//   "Heating rate 2"            -> nullopt (no unit: minutes or seconds?)
//   "β = 0 K/s", "β = -1 K/s"   -> nullopt (no rate)
// A fit over several curves saved as CSV gives the rate of its first curve:
//   "# curve 1: a.csv at 5 K/min\n# curve 2: b.csv at 1 K/min" -> 5
namespace tsc::analysis {

std::optional<double> HeatingRateInHeader(std::string_view fileStart);

}  // namespace tsc::analysis
