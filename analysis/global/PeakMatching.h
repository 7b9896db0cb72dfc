#pragma once

#include <vector>

// Which peak of one curve is which peak of another curve of the same sample,
// measured at another heating rate: a trap's maximum moves with β so that
// βE/(kTm²) = V·exp(−E/kTm).
namespace tsc::analysis {

// The Tm [K] at which a first-order peak of energy E and frequency V has its
// maximum when heated at β [K/s] (searched from 1 K to 1e5 K): the maximum of
// FirstOrderPeak with those E, V and β, whatever N.
double PredictedMaximum(double E_eV, double V_per_s, double heatingRate_K_per_s);

// For each predicted maximum, the index of the fitted maximum it pairs with,
// or −1: pairs are formed nearest first, each fitted maximum used once.
//   predicted {400, 450}, fitted {452, 405, 300} -> {1, 0}
//   predicted {400, 450}, fitted {420}           -> {0, −1}
std::vector<int> MatchMaxima(const std::vector<double>& predictedTm_K,
                             const std::vector<double>& fittedTm_K);

}  // namespace tsc::analysis
