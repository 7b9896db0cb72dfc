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
    // σ of a Gaussian distribution of E about E_eV (first order only); 0: one E.
    double E_width_eV = 0;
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
    double dWidth = 0;   // ∂I/∂σ_E, per eV (a distribution of E only)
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

// A first-order peak whose E is spread as a Gaussian of mean E_eV and standard
// deviation σ = E_width_eV > 0, with one V for all energies:
//   I(T) = ∫ g(E') · I_first(T; E', V, N) dE',  g the normal density.
// At a fixed T the first-order peak, as a function of E', is a Gumbel-shaped
// bump only k·T wide, so the rule must resolve k·T whatever σ is: a trapezoid
// rule in E' = E + σ·z over |z| ≤ 7, its nodes no further apart than half of
// k·T0 (T0 the curve's start, its lowest temperature), and never further than
// Δz = 1 (where the rule is exact to 1e-9 for the Gaussian's moments). It
// agrees with an adaptive integration to better than 1e-7 of the peak's
// maximum for σ up to 0.3 eV. A Gauss–Hermite rule of fixed order would need
// thousands of nodes at σ = 0.3 eV for the same: its nodes near the middle lie
// π·σ/√n apart. Nodes where E' ≤ 0 (a wide distribution of a low E) are left
// out: no level has a negative depth.
// A level much shallower than k·T0·ln(V·t) is empty before the heating starts
// (the sample waits at T0; a dipole with τ(T0) of microseconds relaxed as the
// field was removed), yet a peak whose integral starts at T0 would release it
// all in the first point: a Gaussian's shallow tail, weighted by e^(E−E')/kT0,
// would make a spike there that grows without bound with σ. Each level's
// integral therefore runs from 0 K, as if heated at β from there: its
// population at T0 is what that leaves (about the few minutes' wait at T0
// every measurement has). For a peak whose rise lies above T0 this changes
// nothing (a factor 1 − 1e-11 on its height): as σ → 0 the model is the
// first-order peak.
class GaussianEnergyPeak {
public:
    GaussianEnergyPeak(const PeakParameters& p, const PeakContext& c);
    PeakValue At(double T) const;
    void At(std::span<const double> T, std::span<PeakValue> out) const;
    double LogSlope(double T) const;
    std::size_t nodeCount() const { return m_nodes.size(); }

private:
    struct Node {
        double z, weight;
        FirstOrderPeak peak;
    };
    std::vector<Node> m_nodes;
};

// Calls `use` with the model of `p`'s order: the first order at b = 1 exactly
// (its own closed form; the general order's is singular there), the general
// order above; a distributed peak when its width is above 0. Every evaluation chooses its model
// here.
template <class Use>
decltype(auto) WithPeakModel(const PeakParameters& p, const PeakContext& c, Use&& use) {
    if (p.E_width_eV > 0)
        return use(GaussianEnergyPeak(p, c));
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
