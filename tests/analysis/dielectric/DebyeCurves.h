#pragma once

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "SyntheticCurve.h"
#include "analysis/reading/MeasuredCurve.h"
#include "core/PhysicalConstants.h"

// Depolarization curves of known relaxations for the dielectric analyses'
// tests: the simulator's first-order peak is a Debye relaxation with V = 1/τ0
// and q·N·S standing for the charge P0·S.
namespace tsc::test {

struct DebyeRecipe {
    std::string E = "0.8", V = "1e12", B = "2", N = "1e11", To = "200", Tend = "400";
};

// S = 1 mm², and a fine inner integration so that the curve's own error stays
// far below what the tests ask.
inline analysis::MeasuredCurve DebyeCurve(const DebyeRecipe& r) {
    return SimulatorCurve({"1", r.E, r.V, r.B, "1000", r.N, r.To, r.Tend});
}

// q·N·S of a recipe, in C.
inline double DebyeCharge(const DebyeRecipe& r) {
    return kChargeFactor * std::stod(r.N) * 1e4 * 1e-6;
}

// Gaussian noise of `relative` times the curve's maximum on every point.
inline analysis::MeasuredCurve WithNoise(analysis::MeasuredCurve curve, double relative,
                                         unsigned seed) {
    double top = 0;
    for (const double I : curve.I)
        top = std::max(top, I);
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, 1);
    for (double& I : curve.I)
        I += relative * top * gauss(random);
    return curve;
}

}  // namespace tsc::test
