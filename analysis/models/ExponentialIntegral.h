#pragma once

#include <span>

// The exponential integrals behind a glow peak, scaled so that they stay in
// range where E/kT is large: at the low end of a curve x = E/kT passes 700,
// where E1(x) and E2(x) underflow a double long before the products they enter.
namespace tsc::analysis {

// e^x · E2(x) for x > 0 (E2(x) = ∫1..∞ e^(−xt)/t² dt). Accurate to a few units
// in the last place. 1 -> 0.40365263767681, 100 -> 0.0098057713266982, large x
// -> about 1/(x + 2).
double ScaledE2(double x);

// The same for many arguments at once (out.size() == x.size()), about twice as
// fast per value.
void ScaledE2(std::span<const double> x, std::span<double> out);

// e^x · E1(x) from e^x · E2(x) of the same x (E2(x) = e^(−x) − x·E1(x)); no
// cancellation, since e^x·E2(x) < 0.41 for x ≥ 1.
double ScaledE1FromE2(double x, double scaledE2);

// F(T) = ∫T0..T exp(−a/u) du = T·E2(a/T) − T0·E2(a/T0), and its derivative by a,
// −(E1(a/T) − E1(a/T0)), both multiplied by e^(a/T), the integrand's inverse at
// the upper end: then neither underflows. For 0 < T0 ≤ T, a > 0.
class BoltzmannIntegral {
public:
    BoltzmannIntegral(double a, double T0);

    struct Value {
        double x = 0;               // a/T
        double scaledF = 0;         // e^x · F(T)
        double scaledE1Change = 0;  // e^x · (E1(x) − E1(a/T0)) = −e^x · ∂F/∂a
    };
    Value At(double T) const;
    // The same with e^x·E2(x) at x = a/T already known.
    Value At(double T, double scaledE2) const;
    double a() const { return m_a; }

private:
    double m_a, m_T0, m_x0, m_scaledE2At0, m_scaledE1At0;
};

}  // namespace tsc::analysis
