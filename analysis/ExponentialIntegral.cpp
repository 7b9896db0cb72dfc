#include "ExponentialIntegral.h"

#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <limits>

namespace tsc::analysis {

namespace {

// The continued fraction of E_n (modified Lentz), which yields e^x·E_n(x)
// directly; it converges in under 40 terms for x ≥ 1 and in a handful for x > 50.
double ScaledExpintContinuedFraction(int n, double x) {
    constexpr double tiny = 1e-300;
    constexpr double eps = std::numeric_limits<double>::epsilon();
    double b = x + n;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -static_cast<double>(i) * (n - 1 + i);
        b += 2;
        d = 1 / (an * d + b);
        c = b + an / c;
        const double delta = c * d;
        h *= delta;
        if (std::fabs(delta - 1) <= eps)
            break;
    }
    return h;
}

}  // namespace

double ScaledE2(double x) {
    // Below 1 the continued fraction converges slowly; there E2 is far from
    // underflow and Boost's series is exact enough.
    if (x < 1)
        return std::exp(x) * boost::math::expint(2, x);
    return ScaledExpintContinuedFraction(2, x);
}

double ScaledE1FromE2(double x, double scaledE2) {
    if (x < 1)
        return std::exp(x) * boost::math::expint(1, x);
    return (1 - scaledE2) / x;
}

BoltzmannIntegral::BoltzmannIntegral(double a, double T0)
    : m_a(a),
      m_T0(T0),
      m_x0(a / T0),
      m_scaledE2At0(ScaledE2(m_x0)),
      m_scaledE1At0(ScaledE1FromE2(m_x0, m_scaledE2At0)) {}

BoltzmannIntegral::Value BoltzmannIntegral::At(double T) const {
    Value v;
    v.x = m_a / T;
    if (T <= m_T0)
        return v;
    const double e2 = ScaledE2(v.x);
    const double e1 = ScaledE1FromE2(v.x, e2);
    // e^(x − x0) ≤ 1: the lower limit's terms, brought to the upper end's scale.
    const double down = std::exp(v.x - m_x0);
    v.scaledF = T * e2 - m_T0 * m_scaledE2At0 * down;
    v.scaledE1Change = e1 - m_scaledE1At0 * down;
    return v;
}

}  // namespace tsc::analysis
