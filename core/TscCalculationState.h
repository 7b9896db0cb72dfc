#pragma once

// The state of one calculation run: every value the run stores, under the names
// of the TSC expression, in a fixed order. All zero before the first run; a run
// overwrites members as it reaches them and leaves them as they were at its end
// or at its fault.
namespace tsc {

struct TscCalculationState {
    double S_m2 = 0;      // capacitor area, m²
    double E_J = 0;       // activation energy, J
    double N_m2 = 0;      // trap density, m⁻²
    double B_Ks = 0;      // heating rate, K/s
    double Tend = 0;      // end temperature, K
    double T = 0;         // temperature of the step under way, K
    double To = 0;        // start temperature, K
    double h = 0;         // trapezoid step width of the step under way, K
    double n = 0;         // integration precision (number of subintervals)
    double sum = 0;       // integrand summed over the interior nodes
    double i = 0;         // interior node counter, counted in doubles
    double integral = 0;  // trapezoid value of the integral, K
    double N = 0;         // trap density as entered, cm⁻²
    double q = 0;         // charge factor, C
    double S = 0;         // capacitor area as entered, mm²
    double E = 0;         // activation energy as entered, eV
    double k = 0;         // Boltzmann constant, J/K
    double V = 0;         // escape frequency, 1/s
    double B = 0;         // heating rate as entered, K/min
    double I = 0;         // current at T, A
    double dT = 0;        // temperature step, K
};

// One result point.
struct TscPoint {
    double T = 0;  // K
    double I = 0;  // A
};

}  // namespace tsc
