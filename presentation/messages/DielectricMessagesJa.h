#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DepolarizationCharge.h"
#include "analysis/dielectric/DepolarizationError.h"
#include "analysis/dielectric/PartialHeating.h"
#include "analysis/dielectric/ThermalWindows.h"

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

// `files` name the windows (or curves) by index, as 「b.csv」.
//   TwoMaxima -> "「b.csv」: 曲線に極大が 2 つあります。…"
std::string ThermalWindowWarningJapanese(const analysis::ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files, char separator);
std::string PartialHeatingWarningJapanese(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files, char separator);
//   Rising -> "E は Tstop とともに誤差を超えて上がります (…)。活性化エネルギーが分布しています"
// Empty for an unknown trend.
std::string EnergyTrendJapanese(const analysis::EnergyTrend& trend, char separator);

}  // namespace tsc
