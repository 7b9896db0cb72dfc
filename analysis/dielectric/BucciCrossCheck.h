#pragma once

#include <cstddef>
#include <span>
#include <vector>

// The Bucci line of one Debye peak, as the check of a fit of that peak: the
// relaxation time at each measured point is what polarization is left over
// the current there,
//   τ(T) = P(T)/J(T) = ∫_T^end I dT' / (β·I(T)),
// and ln τ against 1/kT is the line ln τ0 + E·(1/kT). The area cancels.
namespace tsc::analysis {

struct BucciLine {
    bool found = false;  // false: fewer than three points where τ is well determined
    double E_eV = 0, E_eV_stderr = 0;
    double lnTau0 = 0, lnTau0_stderr = 0;
    double T_from_K = 0, T_to_K = 0;  // the range of the line, both ends included
    std::size_t points = 0;
    // τ at every point where both the current and the charge left are positive.
    std::vector<double> T_K, tau_s;
};

// `I` without its background. The line takes the points whose current is at
// least a tenth of the maximum and five times `noise`, and after which at least
// 5 % of the charge is left (the tail's τ is a ratio of two small, noisy
// numbers); each point weighted by I², since the noise of ln τ is mostly σ/I.
// The errors are those of the line's scatter.
BucciLine BucciCrossCheck(std::span<const double> T, std::span<const double> I,
                          double heatingRate_K_per_s, double noise);

}  // namespace tsc::analysis
