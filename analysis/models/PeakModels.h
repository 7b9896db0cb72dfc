#pragma once

#include <span>
#include <vector>

#include "analysis/models/ExponentialIntegral.h"

// The glow-peak models the fit sums, written in the simulator's own terms: the
// same constants (k, the electronvolt and q of core/PhysicalConstants.h) and
// the prefactor q·V·N_m2·S_m2, so that a first-order peak's E, V and N typed
// into the window with the same B and S give the same curve (up to the
// trapezoid rule's error there; here the Boltzmann integral is exact).
//
// With x = E_J/(kT), β = B_Ks and F(T) = ∫T0..T exp(−E_J/(k·u)) du:
//   first order    I = q·V·N_m2·S_m2 · exp(−x − (V/β)·F)
//   general order  I = q·V·N_m2·S_m2 · exp(−x) · [1 + (b − 1)·(V/β)·F]^(−b/(b−1))
//   second order   the general order with b = 2.
// For orders other than one, V is the effective frequency s'·n0^(b−1) of the
// usual general-order expression, so that N is still the trap density and the
// general order at b = 1 is the first order, value and derivatives alike (a
// fit in b may start from, or end at, a first-order solution).
//
// The prefactor and the exponent are combined in log space (the currents span
// hundreds of decades over a curve), and every model gives, beside its value,
// the exact derivatives with respect to the fit's parameters E [eV], log10 V,
// log10 N and b.
namespace tsc::analysis {

struct PeakParameters {
    double E_eV = 1;
    double log10V = 10;
    double log10N = 10;
    double b = 1;  // kinetic order; 1 for the first order
};

// What the models share with the measurement: where the integral starts, the
// heating rate, the area, and the factor the fit applies to every current.
struct PeakContext {
    double T0 = 0;                   // first measured temperature, K
    double heatingRate_K_per_s = 0;  // β
    double area_m2 = 1e-6;           // S_m2
    double logScale = 0;             // ln of the factor applied to the current
};

struct PeakValue {
    double value = 0;
    double dE = 0;       // ∂I/∂E, per eV
    double dLog10V = 0;  // ∂I/∂log10 V
    double dLog10N = 0;  // ∂I/∂log10 N
    double dB = 0;       // ∂I/∂b (general order only)
};

// What one temperature contributes to every model: x = E_J/(kT), g = (V/β)·F
// and gE = (V/β)·|∂F/∂E|, the latter from ∂E2/∂x = −E1.
struct BoltzmannTerms {
    double x = 0;
    double g = 0;
    double gE = 0;
    double frequencyFactor = 0;  // (V/β)·e^(−x)
};

// The parts of a peak that do not depend on T, computed once per evaluation.
class PeakKinetics {
public:
    PeakKinetics(const PeakParameters& p, const PeakContext& c);
    BoltzmannTerms At(double T) const;
    BoltzmannTerms At(double T, double scaledE2) const;
    // e^x·E2(x) at every T, all at once.
    void ScaledE2At(std::span<const double> T, std::span<double> out) const;
    // ln(q·V·N_m2·S_m2) plus the context's scale.
    double logPrefactor() const { return m_logPrefactor; }
    double E_eV() const { return m_E_eV; }

private:
    double m_E_eV;
    BoltzmannIntegral m_integral;
    double m_logVOverBeta, m_logPrefactor;
};

class FirstOrderPeak {
public:
    FirstOrderPeak(const PeakParameters& p, const PeakContext& c) : m_kinetics(p, c) {}
    PeakValue At(double T) const { return From(m_kinetics.At(T)); }
    // At every T at once (faster).
    void At(std::span<const double> T, std::span<PeakValue> out) const;
    // The value from the terms of one temperature.
    PeakValue From(const BoltzmannTerms& t) const;
    // ∂ ln I/∂T: positive below the maximum, negative above it.
    double LogSlope(double T) const;

private:
    PeakKinetics m_kinetics;
};

// 1 ≤ b; b = 2 is the second order, and b = 1 the first order exactly.
class GeneralOrderPeak {
public:
    GeneralOrderPeak(const PeakParameters& p, const PeakContext& c) : m_kinetics(p, c), m_b(p.b) {}
    PeakValue At(double T) const { return From(m_kinetics.At(T)); }
    void At(std::span<const double> T, std::span<PeakValue> out) const;
    PeakValue From(const BoltzmannTerms& t) const;
    double LogSlope(double T) const;

private:
    PeakKinetics m_kinetics;
    double m_b;
};

// Calls `use` with the model of `p`'s order: the first order at b = 1 exactly
// (its own closed form; the general order's is singular there), the general
// order above. Every evaluation chooses its model here.
template <class Use>
decltype(auto) WithPeakModel(const PeakParameters& p, const PeakContext& c, Use&& use) {
    if (p.b == 1)
        return use(FirstOrderPeak(p, c));
    return use(GeneralOrderPeak(p, c));
}

// Either model by b (WithPeakModel).
PeakValue EvaluatePeak(const PeakParameters& p, const PeakContext& c, double T);

// The peak's values (no derivatives) at every T.
std::vector<double> PeakCurve(const PeakParameters& p, const PeakContext& c,
                              std::span<const double> T);

// log10 V that puts the maximum of a peak of energy E at Tm; exact for the first
// order, and within about a kelvin for the others.
double Log10VForMaximum(double E_eV, double Tm, double heatingRate_K_per_s);

// Its inverse: E at which a first-order peak with its maximum at Tm has the
// frequency 10^log10V, by bisection over 1e-4 to 100 eV (an answer beyond
// either end comes back as that end).
double EnergyForFrequency(double log10V, double Tm, double heatingRate_K_per_s);

struct PeakMaximum {
    double Tm = 0;
    double Im = 0;  // in the context's scale
};

// The maximum of one peak, searched above T0 (it may lie beyond the measured
// range); by bisection of the slope of ln I.
PeakMaximum FindPeakMaximum(const PeakParameters& p, const PeakContext& c);

}  // namespace tsc::analysis
