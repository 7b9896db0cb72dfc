#include "analysis/models/PeakModels.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/models/ExponentialIntegral.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr double kLn10 = std::numbers::ln10;

}  // namespace

// Nothing here overflows: V/β is at most about e^60 within the fit's bounds, and
// e^(−x) only underflows where the peak's terms are negligible anyway.
PeakKinetics::PeakKinetics(const PeakParameters& p, const PeakContext& c)
    : m_E_eV(p.E_eV),
      m_integral(p.E_eV * kElectronVolt / kBoltzmann, c.T0),
      m_logVOverBeta(p.log10V * kLn10 - std::log(c.heatingRate_K_per_s)),
      m_logPrefactor(std::log(kChargeFactor * 1e4 * c.area_m2) + (p.log10V + p.log10N) * kLn10 +
                     c.logScale) {}

BoltzmannTerms PeakKinetics::At(double T) const {
    return At(T, T > 0 ? ScaledE2(m_integral.a() / T) : 0);
}

void PeakKinetics::ScaledE2At(std::span<const double> T, std::span<double> out) const {
    for (std::size_t i = 0; i < T.size(); ++i)
        out[i] = m_integral.a() / T[i];
    ScaledE2(out, out);
}

BoltzmannTerms PeakKinetics::At(double T, double scaledE2) const {
    const BoltzmannIntegral::Value v = m_integral.At(T, scaledE2);
    BoltzmannTerms t;
    t.x = v.x;
    t.frequencyFactor = std::exp(m_logVOverBeta - v.x);
    t.g = t.frequencyFactor * v.scaledF;
    t.gE = t.frequencyFactor * (kElectronVolt / kBoltzmann) * v.scaledE1Change;
    return t;
}

namespace {

template <class Peak>
void EachPoint(const Peak& peak, const PeakKinetics& kinetics, std::span<const double> T,
               std::span<PeakValue> out) {
    std::vector<double> e2(T.size());
    kinetics.ScaledE2At(T, e2);
    for (std::size_t i = 0; i < T.size(); ++i)
        out[i] = peak.From(kinetics.At(T[i], e2[i]));
}

}  // namespace

void FirstOrderPeak::At(std::span<const double> T, std::span<PeakValue> out) const {
    EachPoint(*this, m_kinetics, T, out);
}

void GeneralOrderPeak::At(std::span<const double> T, std::span<PeakValue> out) const {
    EachPoint(*this, m_kinetics, T, out);
}

PeakValue FirstOrderPeak::From(const BoltzmannTerms& t) const {
    const double I = std::exp(m_kinetics.logPrefactor() - t.x - t.g);
    // ∂I/∂b is the general order's at b = 1, so that a general-order fit can
    // leave the first order from b = 1 itself.
    return {.value = I,
            .dE = I * (-t.x / m_kinetics.E_eV() + t.gE),
            .dLog10V = I * kLn10 * (1 - t.g),
            .dLog10N = I * kLn10,
            .dB = I * t.g * (0.5 * t.g - 1)};
}

double FirstOrderPeak::LogSlope(double T) const {
    const BoltzmannTerms t = m_kinetics.At(T);
    return t.x / T - t.frequencyFactor;
}

namespace {

// Below this |z| the closed forms of ψ and φ lose digits to cancellation and
// their series, to z⁸, are exact to a unit in the last place.
constexpr double kSeriesLimit = 1e-2;

// ψ(z) = ln(1 + z)/z, and 1 at z = 0.
double LogRatio(double z) {
    if (std::fabs(z) >= kSeriesLimit)
        return std::log1p(z) / z;
    double sum = 0;
    for (int k = 9; k >= 1; --k)
        sum = 1.0 / k - z * sum;
    return sum;
}

// φ(z) = (z/(1 + z) − ln(1 + z))/z², and −1/2 at z = 0: the series is
// Σ_{k≥2} (−1)^(k+1)·(k − 1)/k·z^(k−2).
double LogRatioSlope(double z) {
    if (std::fabs(z) >= kSeriesLimit)
        return (z / (1 + z) - std::log1p(z)) / (z * z);
    double sum = 0;
    for (int k = 10; k >= 2; --k)
        sum = (k % 2 == 0 ? -1.0 : 1.0) * (k - 1) / k + z * sum;
    return sum;
}

}  // namespace

// With c = b − 1 and z = c·g, ln I = ln prefactor − x − b·g·ψ(z): at c = 0 this
// is the first order itself, and near it neither the value nor ∂/∂b divides by
// a small c. ∂/∂b of g·ψ(c·g) is g²·φ(z).
PeakValue GeneralOrderPeak::From(const BoltzmannTerms& t) const {
    const double c = m_b - 1;
    const double z = c * t.g;
    const double u = 1 + z;
    const double h = t.g * LogRatio(z);
    const double I = std::exp(m_kinetics.logPrefactor() - t.x - m_b * h);
    return {.value = I,
            .dE = I * (-t.x / m_kinetics.E_eV() + m_b * t.gE / u),
            .dLog10V = I * kLn10 * (1 - m_b * t.g / u),
            .dLog10N = I * kLn10,
            .dB = -I * (h + m_b * t.g * t.g * LogRatioSlope(z))};
}

double GeneralOrderPeak::LogSlope(double T) const {
    const BoltzmannTerms t = m_kinetics.At(T);
    return t.x / T - m_b * t.frequencyFactor / (1 + (m_b - 1) * t.g);
}

PeakValue EvaluatePeak(const PeakParameters& p, const PeakContext& c, double T) {
    return WithPeakModel(p, c, [T](const auto& peak) { return peak.At(T); });
}

std::vector<double> PeakCurve(const PeakParameters& p, const PeakContext& c,
                              std::span<const double> T) {
    std::vector<PeakValue> values(T.size());
    WithPeakModel(p, c, [&](const auto& peak) { peak.At(T, values); });
    std::vector<double> curve(T.size());
    for (std::size_t i = 0; i < T.size(); ++i)
        curve[i] = values[i].value;
    return curve;
}

double Log10VForMaximum(double E_eV, double Tm, double heatingRate_K_per_s) {
    // First order at its maximum: E_J/(k·Tm²) = (V/β)·exp(−E_J/(k·Tm)).
    const double xm = E_eV * kElectronVolt / (kBoltzmann * Tm);
    return (std::log(heatingRate_K_per_s * xm / Tm) + xm) / kLn10;
}

double EnergyForFrequency(double log10V, double Tm, double heatingRate_K_per_s) {
    double lo = 1e-4, hi = 100;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (Log10VForMaximum(mid, Tm, heatingRate_K_per_s) < log10V ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

namespace {

template <class Peak>
PeakMaximum FindMaximumOf(const Peak& peak, const PeakParameters& p, const PeakContext& c) {
    // Just above T0 the integral is still zero; a peak that falls from there on
    // has its maximum at the start of the curve.
    double lo = c.T0;
    double step = 0.05 * c.T0;
    if (peak.LogSlope(lo + 1e-9 * c.T0) <= 0)
        return {c.T0, EvaluatePeak(p, c, c.T0).value};
    double hi = lo + step;
    for (int i = 0; i < 60 && peak.LogSlope(hi) > 0; ++i) {
        lo = hi;
        step *= 2;
        hi = lo + step;
    }
    // Down to neighbouring doubles: Tm is printed with all its digits.
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        (peak.LogSlope(mid) > 0 ? lo : hi) = mid;
    }
    const double Tm = 0.5 * (lo + hi);
    return {Tm, peak.At(Tm).value};
}

}  // namespace

PeakMaximum FindPeakMaximum(const PeakParameters& p, const PeakContext& c) {
    return WithPeakModel(p, c, [&](const auto& peak) { return FindMaximumOf(peak, p, c); });
}

}  // namespace tsc::analysis
