/*
 * Trapezoid sums over the measured temperatures. IntegralToEnd gives the integral from each point
 * to the end. TrapezoidWeights and IntegralToEndNoiseFactor give each point's weight, and the
 * summed squared weights from which the variance of those integrals under independent current
 * noise follows.
 */
#include "analysis/dielectric/ChargeIntegral.h"

namespace tsc::analysis {

std::vector<double> IntegralToEnd(std::span<const double> T, std::span<const double> I) {
    const std::size_t n = T.size();
    std::vector<double> integral(n, 0.0);
    // The last entry stays 0. With n of 0 or 1 the loop does not run.
    for (std::size_t i = n; i-- > 1;)
        integral[i - 1] = integral[i] + 0.5 * (T[i] - T[i - 1]) * (I[i] + I[i - 1]);
    return integral;
}

std::vector<double> TrapezoidWeights(std::span<const double> T) {
    const std::size_t n = T.size();
    std::vector<double> weights(n, 0.0);
    if (n < 2)
        return weights;
    weights.front() = 0.5 * (T[1] - T[0]);
    weights.back() = 0.5 * (T[n - 1] - T[n - 2]);
    for (std::size_t j = 1; j + 1 < n; ++j)
        weights[j] = 0.5 * (T[j + 1] - T[j - 1]);
    return weights;
}

std::vector<double> IntegralToEndNoiseFactor(std::span<const double> T) {
    const std::size_t n = T.size();
    std::vector<double> factor(n, 0.0);
    if (n < 2)
        return factor;
    const std::vector<double> w = TrapezoidWeights(T);
    // tail[i]: Σ w_j² over j > i, with the full weights of a sum that started earlier.
    double tail = 0;
    // Point i takes only a half step, since the sum starts there. For T {0,1,2} the weights are
    // {0.5,1,0.5}: at i=1, 0.25+0.25=0.5; at i=0, 0.25+1.25=1.5.
    for (std::size_t i = n - 1; i-- > 0;) {
        tail += w[i + 1] * w[i + 1];
        const double first = 0.5 * (T[i + 1] - T[i]);
        factor[i] = first * first + tail;
    }
    return factor;
}

}  // namespace tsc::analysis
