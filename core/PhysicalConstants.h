#pragma once

// The physical constants of the program, each written once. The simulation's
// figures are defined by these exact values (q is deliberately not 1.602e-19),
// and the analysis of measured curves must model the same current, so both use
// them as they stand rather than newer rounded values.
namespace tsc {

inline constexpr double kBoltzmann = 1.3807e-23;    // k, J/K
inline constexpr double kChargeFactor = 1.607e-19;  // q, C (deliberately not 1.602e-19)
inline constexpr double kElectronVolt = 1.6e-19;    // eV -> J factor of the energy
// ε0, F/m: turns a polarization and its field into a relaxation strength Δε.
inline constexpr double kVacuumPermittivity = 8.8541878128e-12;

// k in eV/K: the slope unit of the methods' Arrhenius lines (ln I or ln β/Tm²
// against 1/kT) and of a peak's width in kT²/E.
inline constexpr double kBoltzmann_eV = kBoltzmann / kElectronVolt;

}  // namespace tsc
