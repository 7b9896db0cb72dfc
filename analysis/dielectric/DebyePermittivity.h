#pragma once

#include <cstddef>
#include <vector>

// The complex permittivity that a Debye relaxation with τ(T) = τ0·exp(E/kT)
// implies: ε* = ε∞ + Δε/(1 + iωτ), ω = 2πf, so
//   ε' = ε∞ + Δε/(1 + ω²τ²),   ε'' = Δε·ωτ/(1 + ω²τ²);
// with a Gaussian distribution of E (mean E, standard deviation `width`, one
// τ0) both are averaged over it. k in eV/K is the simulator's.
namespace tsc::analysis {

struct DebyeRelaxation {
    double E_eV = 0;
    double tau0_s = 0;
    double strength = 0;  // Δε
    double epsInf = 0;    // ε∞
    double width_eV = 0;  // σ of E; 0: a single relaxation
};

struct PermittivityPoint {
    double f_Hz = 0, T_K = 0;
    double epsReal = 0, epsImag = 0;
};

// One point. ωτ is handled through its logarithm, so that any E/kT is taken
// without overflow. With a width the average is a composite Gauss–Legendre
// quadrature over ±kWidthsCovered standard deviations of E, on panels finer
// than the relaxation's own step and split where ωτ = 1, accurate to about 1e-13.
//   {E 0.5, τ0 1e-10, Δε 2, ε∞ 3}, f = 1/(2π·τ(T)) -> ε' = 4, ε'' = 1
PermittivityPoint DebyePermittivity(const DebyeRelaxation& relaxation, double f_Hz, double T_K);

inline constexpr double kWidthsCovered = 12;

// `count` ≥ 2 frequencies spaced evenly in log f from `low` to `high`, both
// included, at temperature T; the ends are the values given, exactly.
std::vector<PermittivityPoint> PermittivityAgainstFrequency(const DebyeRelaxation& relaxation,
                                                            double T_K, double low_Hz,
                                                            double high_Hz, std::size_t count);

// `count` ≥ 2 temperatures spaced evenly from `low` to `high` (the isochronal
// scan), at frequency f.
std::vector<PermittivityPoint> PermittivityAgainstTemperature(const DebyeRelaxation& relaxation,
                                                              double f_Hz, double low_K,
                                                              double high_K, std::size_t count);

}  // namespace tsc::analysis
