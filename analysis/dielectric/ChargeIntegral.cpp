#include "analysis/dielectric/ChargeIntegral.h"

#include <algorithm>
#include <cmath>

namespace tsc::analysis {

std::vector<double> IntegralToEnd(std::span<const double> T, std::span<const double> I) {
    const std::size_t n = T.size();
    std::vector<double> integral(n, 0.0);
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
    for (std::size_t i = n - 1; i-- > 0;) {
        tail += w[i + 1] * w[i + 1];
        const double first = 0.5 * (T[i + 1] - T[i]);
        factor[i] = first * first + tail;
    }
    return factor;
}

double TrapezoidErrorEstimate(std::span<const double> T, std::span<const double> I) {
    double difference = 0;
    for (std::size_t i = 0; i + 2 < T.size(); i += 2) {
        const double fine = 0.5 * ((T[i + 1] - T[i]) * (I[i] + I[i + 1]) +
                                   (T[i + 2] - T[i + 1]) * (I[i + 1] + I[i + 2]));
        const double coarse = 0.5 * (T[i + 2] - T[i]) * (I[i] + I[i + 2]);
        difference += fine - coarse;
    }
    return std::fabs(difference) / 3;
}

ScaledCurve ScaledToLargestCurrent(const MeasuredCurve& curve) {
    ScaledCurve scaled{curve, 0};
    for (const double I : curve.I)
        scaled.scale = std::max(scaled.scale, std::fabs(I));
    if (!(scaled.scale > 0) || !std::isfinite(scaled.scale))
        scaled.scale = 1;
    for (double& I : scaled.curve.I)
        I /= scaled.scale;
    return scaled;
}

}  // namespace tsc::analysis
