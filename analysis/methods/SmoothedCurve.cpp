#include "analysis/methods/SmoothedCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/features/CurrentSign.h"
#include "analysis/features/LocalQuadratic.h"
#include "analysis/features/PeakFinder.h"
#include "analysis/methods/MethodError.h"

namespace tsc::analysis {

namespace {

constexpr std::size_t kFewestPoints = 5;

// The value at T[i] of the quadratic fitted to the points within `half` of i;
// y[i] itself where the window's normal equations are singular.
double LocalQuadraticValue(const std::vector<double>& T, const std::vector<double>& y,
                           std::size_t i, std::size_t half) {
    const LocalQuadratic q = FitLocalQuadratic(T, y, i, half);
    return q.value == 0 && q.second == 0 ? y[i] : q.value;
}

// The scatter of the points about five-point local quadratics, from the median
// of the absolute residuals (×1.4826 for a normal distribution, and corrected
// for the quadratic's own leverage, 17/35 at its centre). The median, unlike
// the root mean square, is not driven up by the few points near a sharp top
// where a quadratic cannot follow a clean but coarsely sampled peak: there the
// noise would otherwise cut the initial rise short.
double EstimateNoise(const std::vector<double>& T, const std::vector<double>& I) {
    std::vector<double> residuals;
    for (std::size_t i = 0; i < T.size(); ++i)
        residuals.push_back(std::fabs(I[i] - LocalQuadraticValue(T, I, i, 2)));
    const auto middle = residuals.begin() + static_cast<std::ptrdiff_t>(residuals.size() / 2);
    std::nth_element(residuals.begin(), middle, residuals.end());
    return 1.4826 * *middle / std::sqrt(1 - 17.0 / 35);
}

// The variance factor of a quadratic's centre value over 2h + 1 evenly spaced
// points (Savitzky–Golay): 3(3h² + 3h − 1) / ((2h − 1)(2h + 1)(2h + 3)).
double CentreLeverage(std::size_t half) {
    const double h = static_cast<double>(half);
    return 3 * (3 * h * h + 3 * h - 1) / ((2 * h - 1) * (2 * h + 1) * (2 * h + 3));
}

// The power of two nearest the largest size among the values; 0 when all are 0.
int PowerOfTwoScale(const std::vector<double>& values) {
    double largest = 0;
    for (const double value : values)
        largest = std::max(largest, std::fabs(value));
    return largest > 0 ? std::ilogb(largest) : 0;
}

// The vertex of the parabola fitted by least squares to the measured points
// first..last; the top point itself when the parabola opens upwards. The sums
// are taken in the top's power of two, as SmoothCurve's.
CurveMaximum Vertex(const SmoothedCurve& c, std::size_t top, std::size_t first, std::size_t last) {
    std::vector<double> d, I;
    for (std::size_t j = first; j <= last; ++j) {
        d.push_back(c.T[j] - c.T[top]);
        I.push_back(c.I[j]);
    }
    const int exponent = PowerOfTwoScale(I);
    for (double& current : I)
        current = std::ldexp(current, -exponent);
    // Normal equations of I = p0 + p1·d + p2·d², solved by Cramer's rule.
    double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};
    for (std::size_t j = 0; j < d.size(); ++j) {
        double p = 1;
        for (int q = 0; q < 5; ++q, p *= d[j]) {
            s[q] += p;
            if (q < 3)
                r[q] += p * I[j];
        }
    }
    const auto det3 = [](double a, double b, double cc, double dd, double e, double f, double g,
                         double h, double i) {
        return a * (e * i - f * h) - b * (dd * i - f * g) + cc * (dd * h - e * g);
    };
    const double det = det3(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
    const double p0 = det3(r[0], s[1], s[2], r[1], s[2], s[3], r[2], s[3], s[4]) / det;
    const double p1 = det3(s[0], r[0], s[2], s[1], r[1], s[3], s[2], r[2], s[4]) / det;
    const double p2 = det3(s[0], s[1], r[0], s[1], s[2], r[1], s[2], s[3], r[2]) / det;
    if (!(p2 < 0))
        return {top, c.T[top], c.y[top]};
    const double x = std::clamp(-p1 / (2 * p2), c.T[first] - c.T[top], c.T[last] - c.T[top]);
    return {top, c.T[top] + x, std::ldexp(p0 + p1 * x + p2 * x * x, exponent)};
}

// The points around a maximum whose smoothed values lie near its top.
CurveMaximum MaximumAt(const SmoothedCurve& c, std::size_t top) {
    const double near = 10 * c.smoothedNoise;
    std::size_t first = top - 1, last = top + 1;
    while (first > 0 && c.y[first - 1] >= c.y[top] - near)
        --first;
    while (last + 1 < c.y.size() && c.y[last + 1] >= c.y[top] - near)
        ++last;
    return Vertex(c, top, first, last);
}

}  // namespace

SmoothedCurve SmoothCurve(const MeasuredCurve& curve) {
    if (curve.size() < kFewestPoints)
        throw MethodError(MethodErrorKind::TooFewPoints, curve.size(), kFewestPoints);
    switch (CurveCurrentSign(curve.I)) {
        case CurrentSign::Positive:
            break;
        case CurrentSign::AllZero:
            throw MethodError(MethodErrorKind::CurrentsAllZero);
        case CurrentSign::Negative:
            throw MethodError(MethodErrorKind::NoPositiveCurrent);
    }
    // The work is done on currents brought near 1 by a power of two, which
    // changes no digit: the scatter's squares and the quadratics' sums neither
    // vanish below 1e-160 nor overflow above 1e150, so a curve's figures and
    // its shoulders do not depend on its unit.
    const int exponent = PowerOfTwoScale(curve.I);
    std::vector<double> I = curve.I;
    for (double& current : I)
        current = std::ldexp(current, -exponent);
    SmoothedCurve smoothed;
    smoothed.T = curve.T;
    smoothed.I = curve.I;
    smoothed.y = I;
    PeakSearch search = FindPeakCandidates(curve.T, I, 1);
    smoothed.noise = EstimateNoise(curve.T, I);
    smoothed.features = std::move(search.candidates);
    smoothed.smoothedNoise = smoothed.noise;
    const double highest = *std::max_element(I.begin(), I.end());
    if (smoothed.noise > 1e-4 * std::fabs(highest)) {
        std::size_t half = 2;
        const std::size_t widest = std::max<std::size_t>(2, curve.size() / 20);
        while (half < widest && smoothed.noise * std::sqrt(CentreLeverage(half)) > 3e-3 * highest)
            ++half;
        smoothed.halfWindow = half;
        smoothed.smoothedNoise = smoothed.noise * std::sqrt(CentreLeverage(half));
        for (std::size_t i = 0; i < curve.size(); ++i)
            smoothed.y[i] = LocalQuadraticValue(curve.T, I, i, half);
    }
    for (double& value : smoothed.y)
        value = std::ldexp(value, exponent);
    smoothed.noise = std::ldexp(smoothed.noise, exponent);
    smoothed.smoothedNoise = std::ldexp(smoothed.smoothedNoise, exponent);
    return smoothed;
}

std::vector<CurveMaximum> FindMaxima(const SmoothedCurve& curve) {
    const std::vector<double>& y = curve.y;
    const std::size_t n = y.size();
    const double highest = *std::max_element(y.begin(), y.end());
    const double standOut = std::max(10 * curve.smoothedNoise, 0.01 * highest);
    std::vector<CurveMaximum> maxima;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // The first point of a flat top counts, the others not.
        // A maximum at or below zero is a ripple of a curve that has no peak there.
        if (!(y[i] > y[i - 1] && y[i] >= y[i + 1]) || !(y[i] > 0))
            continue;
        // Its prominence: walk each way to higher ground (or the end) and keep the
        // higher of the two lowest points passed.
        double lowLeft = y[i], lowRight = y[i];
        for (std::size_t j = i; j-- > 0 && y[j] <= y[i];)
            lowLeft = std::min(lowLeft, y[j]);
        for (std::size_t j = i + 1; j < n && y[j] <= y[i]; ++j)
            lowRight = std::min(lowRight, y[j]);
        if (y[i] - std::max(lowLeft, lowRight) > standOut)
            maxima.push_back(MaximumAt(curve, i));
    }
    return maxima;
}

std::size_t ValleyBetween(const SmoothedCurve& curve, std::size_t from, std::size_t to) {
    const auto begin = curve.y.begin();
    return static_cast<std::size_t>(std::min_element(begin + from, begin + to + 1) - begin);
}

std::size_t ChooseMaximum(const std::vector<CurveMaximum>& maxima, std::optional<double> Tm_K) {
    if (maxima.empty())
        throw MethodError(MethodErrorKind::NoMaximum);
    const auto best = std::min_element(
        maxima.begin(), maxima.end(), [&](const CurveMaximum& a, const CurveMaximum& b) {
            return Tm_K ? std::fabs(a.Tm_K - *Tm_K) < std::fabs(b.Tm_K - *Tm_K) : a.Im > b.Im;
        });
    return static_cast<std::size_t>(best - maxima.begin());
}

}  // namespace tsc::analysis
