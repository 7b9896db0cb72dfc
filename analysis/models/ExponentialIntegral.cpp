#include "analysis/models/ExponentialIntegral.h"

#include <algorithm>
#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <limits>

namespace tsc::analysis {

namespace {

// Terms of the continued fraction of e^x·E2(x) (below) that reach full double
// precision, from its smallest argument x ≥ 1: 96 at 1, 20 at 10, 8 at 100.
// Checked against Boost over 1 ≤ x ≤ 700 (worst 6e-16).
int ContinuedFractionDepth(double x) {
    return static_cast<int>(6 + 90 / std::pow(x, 0.8));
}

}  // namespace

double ScaledE2(double x) {
    double value;
    ScaledE2(std::span<const double>(&x, 1), std::span<double>(&value, 1));
    return value;
}

void ScaledE2(std::span<const double> x, std::span<double> out) {
    // e^x·E2(x) = 1/(x + 2 − 1·2/(x + 4 − 2·3/(x + 6 − …))), evaluated from a
    // fixed depth backwards: one division per term, and four arguments side by
    // side, so that their divisions overlap instead of waiting on each other.
    constexpr std::size_t kWidth = 4;
    for (std::size_t start = 0; start < x.size(); start += kWidth) {
        const std::size_t count = std::min(kWidth, x.size() - start);
        double xs[kWidth], t[kWidth];
        double smallest = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < kWidth; ++j) {
            xs[j] = x[start + std::min(j, count - 1)];
            smallest = std::min(smallest, xs[j]);
        }
        if (smallest < 1) {
            // There the fraction converges slowly; E2 is far from underflow,
            // and Boost's series is exact enough.
            for (std::size_t j = 0; j < count; ++j)
                out[start + j] = x[start + j] < 1
                                     ? std::exp(x[start + j]) * boost::math::expint(2, x[start + j])
                                     : ScaledE2(x[start + j]);
            continue;
        }
        const int depth = ContinuedFractionDepth(smallest);
        for (std::size_t j = 0; j < kWidth; ++j)
            t[j] = xs[j] + 2 + 2 * depth;
        for (int k = depth; k >= 1; --k) {
            const double a = -static_cast<double>(k) * (k + 1);
            for (std::size_t j = 0; j < kWidth; ++j)
                t[j] = xs[j] + 2 * k + a / t[j];
        }
        for (std::size_t j = 0; j < count; ++j)
            out[start + j] = 1 / t[j];
    }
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
    return At(T, T <= m_T0 ? 0 : ScaledE2(m_a / T));
}

BoltzmannIntegral::Value BoltzmannIntegral::At(double T, double e2) const {
    Value v;
    v.x = m_a / T;
    if (T <= m_T0)
        return v;
    const double e1 = ScaledE1FromE2(v.x, e2);
    // e^(x − x0) ≤ 1: the lower limit's terms, brought to the upper end's scale.
    const double down = std::exp(v.x - m_x0);
    v.scaledF = T * e2 - m_T0 * m_scaledE2At0 * down;
    v.scaledE1Change = e1 - m_scaledE1At0 * down;
    return v;
}

}  // namespace tsc::analysis
