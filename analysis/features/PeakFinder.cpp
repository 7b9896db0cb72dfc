#include "analysis/features/PeakFinder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/features/LocalQuadratic.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// The scatter of the points about a five-point local quadratic, corrected for
// the quadratic's own leverage. On a noise-free curve it is the small misfit of
// the quadratic.
double EstimateNoise(const std::vector<double>& T, const std::vector<double>& y) {
    double sum = 0;
    for (std::size_t i = 0; i < T.size(); ++i) {
        const LocalQuadratic q = FitLocalQuadratic(T, y, i, 2);
        const double r = y[i] - q.value;
        sum += r * r / std::max(1 - q.valueLeverage, 0.1);
    }
    return std::sqrt(sum / T.size());
}

std::vector<LocalQuadratic> SmoothAtWindow(const std::vector<double>& T,
                                           const std::vector<double>& y, std::size_t half) {
    std::vector<LocalQuadratic> q(T.size());
    for (std::size_t i = 0; i < T.size(); ++i)
        q[i] = FitLocalQuadratic(T, y, i, half);
    return q;
}

double Deepest(const std::vector<LocalQuadratic>& q) {
    double deepest = 0;
    for (const LocalQuadratic& p : q)
        deepest = std::max(deepest, -p.second);
    return deepest;
}

// The scatter of y″ that the points' noise alone gives, typical over the curve.
double SecondDerivativeNoise(const std::vector<LocalQuadratic>& q, double noise) {
    std::vector<double> s;
    for (const LocalQuadratic& p : q)
        s.push_back(std::sqrt(p.secondVariance));
    std::nth_element(s.begin(), s.begin() + s.size() / 2, s.end());
    return noise * s[s.size() / 2];
}

std::vector<PeakCandidate> Candidates(const std::vector<double>& T,
                                      const std::vector<LocalQuadratic>& q, std::size_t half,
                                      double noise, double b) {
    const std::size_t n = T.size();
    const double deepest = Deepest(q);
    double highest = 0;
    for (const LocalQuadratic& p : q)
        highest = std::max(highest, p.value);
    std::vector<PeakCandidate> found;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double d = -q[i].second;
        // A minimum counts when it is the lowest within its window (nearer ones
        // are one feature seen twice), stands out of the noise of y″ (four of
        // its standard deviations), is not a ripple beside a far deeper one, and
        // lies where the curve is more than a trace.
        bool lowest = true;
        for (std::size_t j = i >= half ? i - half : 0; j <= std::min(n - 1, i + half); ++j)
            if (q[j].second < q[i].second || (j < i && q[j].second == q[i].second))
                lowest = false;
        if (!lowest || d <= 4 * noise * std::sqrt(q[i].secondVariance) || d < 0.01 * deepest ||
            q[i].value < 0.005 * highest)
            continue;
        // The minimum between the nodes, from the parabola through three of them.
        const double left = q[i - 1].second, right = q[i + 1].second;
        const double denominator = left - 2 * q[i].second + right;
        double shift = denominator > 0 ? 0.5 * (left - right) / denominator : 0;
        shift = std::clamp(shift, -0.5, 0.5);
        const double Tm =
            shift >= 0 ? T[i] + shift * (T[i + 1] - T[i]) : T[i] + shift * (T[i] - T[i - 1]);
        found.push_back({Tm, EnergyFromCurvature(Tm, q[i].second / q[i].value, b), d});
    }
    std::sort(found.begin(), found.end(),
              [](const PeakCandidate& l, const PeakCandidate& r) { return l.depth > r.depth; });
    return found;
}

}  // namespace

double EnergyFromCurvature(double Tm, double curvatureOfLog, double b) {
    // With a = E/(kTm²): a²/b + 2a/Tm = −(ln y)″.
    const double c = std::max(-curvatureOfLog, 1e-12);
    const double a = b * (-1 / Tm + std::sqrt(1 / (Tm * Tm) + c / b));
    return a * kBoltzmann * Tm * Tm / kElectronVolt;
}

PeakSearch FindPeakCandidates(const std::vector<double>& T, const std::vector<double>& y,
                              double b) {
    PeakSearch search;
    search.noise = EstimateNoise(T, y);
    // The narrowest window in which the deepest curvature stands ten times
    // above the noise of y″: on a clean curve the smallest, which keeps
    // shoulders apart; on a noisy one as wide as the noise needs.
    std::size_t half = 2;
    std::vector<LocalQuadratic> q = SmoothAtWindow(T, y, half);
    while (SecondDerivativeNoise(q, search.noise) > 0.1 * Deepest(q)) {
        const std::size_t wider = half * 3 / 2 + 1;
        if (6 * wider + 3 > T.size())
            break;
        half = wider;
        q = SmoothAtWindow(T, y, half);
    }
    search.candidates = Candidates(T, q, half, search.noise, b);
    return search;
}

}  // namespace tsc::analysis
