#pragma once

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "SyntheticCurve.h"
#include "analysis/models/PeakModels.h"
#include "analysis/reading/MeasuredCurve.h"

// Depolarization curves of known relaxations, made by the simulator itself: a
// Debye relaxation with τ(T) = τ0·exp(E/kT) is its first-order peak with
// V = 1/τ0, and its polarization P0 = q·N.
namespace tsc::test {

inline std::string FieldText(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The Tm of a first-order peak of E and V at β, by bisection.
inline double MaximumOf(double E_eV, double V_per_s, double heatingRate_K_per_min) {
    double low = 20, high = 2000;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (low + high);
        // A higher Tm needs a smaller V.
        if (analysis::Log10VForMaximum(E_eV, mid, heatingRate_K_per_min / 60) > std::log10(V_per_s))
            low = mid;
        else
            high = mid;
    }
    return 0.5 * (low + high);
}

struct DebyeRelaxation {
    double E_eV = 1;
    double tau0_s = 1e-12;
    double N_per_cm2 = 1e10;  // P0 = q·N per m², 1e4 times this
};

// The simulator's curve of one relaxation from To to Tend in 1 K steps, with
// `subintervals` trapezoids for its integral (the field n).
inline analysis::MeasuredCurve SimulatedDebyeCurve(const DebyeRelaxation& r,
                                                   double heatingRate_K_per_min, double To,
                                                   double Tend, double subintervals = 2000,
                                                   double area_mm2 = 1) {
    return SimulatorCurve({FieldText(area_mm2), FieldText(r.E_eV), FieldText(1 / r.tau0_s),
                           FieldText(heatingRate_K_per_min), FieldText(subintervals),
                           FieldText(r.N_per_cm2), FieldText(To), FieldText(Tend)});
}

// Gaussian noise of `relative` times the curve's highest current, fixed seed.
inline void AddNoise(analysis::MeasuredCurve& curve, double relative, unsigned seed) {
    double top = 0;
    for (double I : curve.I)
        top = std::max(top, I);
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, 1);
    for (double& I : curve.I)
        I += relative * top * gauss(random);
}

}  // namespace tsc::test
