#include "analysis/methods/PeakShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "analysis/methods/SmoothedCurve.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();
constexpr double kFirstOrderSymmetry = 0.42;

struct SymmetryPoint {
    double b, mu_g;
};

// μg of general-order peaks of 1 eV at 400 K (E/kTm ≈ 29), from this program's
// model integrated in steps of 0.01 K.
constexpr std::array<SymmetryPoint, 14> kSymmetryTable = {{{1.0, 0.4189},
                                                           {1.1, 0.4329},
                                                           {1.2, 0.4457},
                                                           {1.3, 0.4573},
                                                           {1.4, 0.4681},
                                                           {1.5, 0.4781},
                                                           {1.6, 0.4874},
                                                           {1.8, 0.5040},
                                                           {2.0, 0.5188},
                                                           {2.2, 0.5321},
                                                           {2.4, 0.5441},
                                                           {2.6, 0.5551},
                                                           {2.8, 0.5651},
                                                           {3.0, 0.5745}}};
constexpr double kSymmetryMargin = 0.02;

// Where the smoothed curve falls to `level`, walking from `from` by `step` (±1)
// up to and including `stop`: linear between the two points either side; NaN
// when it does not fall that far.
double Crossing(const SmoothedCurve& c, std::size_t from, std::size_t stop, int step,
                double level) {
    for (std::size_t i = from; i != stop;) {
        const std::size_t next = static_cast<std::size_t>(static_cast<long>(i) + step);
        if (c.y[next] < level) {
            // Between the two points even where the vertex stands above y[i] by more than
            // the level's fall: a crossing never lies beyond the data.
            const double t = std::clamp((c.y[i] - level) / (c.y[i] - c.y[next]), 0.0, 1.0);
            return c.T[i] + t * (c.T[next] - c.T[i]);
        }
        i = next;
    }
    return kUnknown;
}

// Chen's general expression for one of the widths.
double Energy(double c, double b, double Tm, double width) {
    const double kTm = kBoltzmann_eV * Tm;
    return c * kTm * Tm / width - b * 2 * kTm;
}

double EnergyFromTau(double mu, double Tm, double tau) {
    return Energy(1.51 + 3.0 * (mu - 0.42), 1.58 + 4.2 * (mu - 0.42), Tm, tau);
}
double EnergyFromDelta(double mu, double Tm, double delta) {
    return Energy(0.976 + 7.3 * (mu - 0.42), 0, Tm, delta);
}
double EnergyFromOmega(double mu, double Tm, double omega) {
    return Energy(2.52 + 10.2 * (mu - 0.42), 1, Tm, omega);
}

}  // namespace

double OrderFromSymmetry(double mu_g) {
    const SymmetryPoint& first = kSymmetryTable.front();
    const SymmetryPoint& last = kSymmetryTable.back();
    if (!(mu_g >= first.mu_g - kSymmetryMargin && mu_g <= last.mu_g + kSymmetryMargin))
        return kUnknown;
    if (mu_g <= first.mu_g)
        return first.b;
    if (mu_g >= last.mu_g)
        return last.b;
    std::size_t i = 1;
    while (kSymmetryTable[i].mu_g < mu_g)
        ++i;
    const SymmetryPoint& lo = kSymmetryTable[i - 1];
    const SymmetryPoint& hi = kSymmetryTable[i];
    return lo.b + (mu_g - lo.mu_g) / (hi.mu_g - lo.mu_g) * (hi.b - lo.b);
}

PeakShapeResult PeakShape(const MeasuredCurve& curve, std::optional<double> peakTm_K) {
    const SmoothedCurve smoothed = SmoothCurve(curve);
    const std::vector<CurveMaximum> maxima = FindMaxima(smoothed);
    const std::size_t chosen = ChooseMaximum(maxima, peakTm_K);
    const CurveMaximum& peak = maxima[chosen];
    const bool lowerPeak = chosen > 0;
    const bool higherPeak = chosen + 1 < maxima.size();
    const std::size_t lowStop =
        lowerPeak ? ValleyBetween(smoothed, maxima[chosen - 1].index, peak.index) : 0;
    const std::size_t highStop = higherPeak
                                     ? ValleyBetween(smoothed, peak.index, maxima[chosen + 1].index)
                                     : smoothed.T.size() - 1;

    PeakShapeResult result;
    result.Tm_K = peak.Tm_K;
    result.Im = peak.Im;
    result.T1_K = Crossing(smoothed, peak.index, lowStop, -1, peak.Im / 2);
    result.T2_K = Crossing(smoothed, peak.index, highStop, +1, peak.Im / 2);
    if (std::isnan(result.T1_K))
        result.warnings.push_back({.kind = PeakShapeWarningKind::HalfMaximumNotReached,
                                   .side = PeakSide::Low,
                                   .T_K = lowerPeak ? maxima[chosen - 1].Tm_K : kUnknown});
    if (std::isnan(result.T2_K))
        result.warnings.push_back({.kind = PeakShapeWarningKind::HalfMaximumNotReached,
                                   .side = PeakSide::High,
                                   .T_K = higherPeak ? maxima[chosen + 1].Tm_K : kUnknown});

    // Another maximum or a shoulder within the half-width, found from the second
    // derivative; the peak's own minimum of it lies near Tm.
    const double from = std::isnan(result.T1_K) ? smoothed.T[lowStop] : result.T1_K;
    const double to = std::isnan(result.T2_K) ? smoothed.T[highStop] : result.T2_K;
    const double ownReach = 0.25 * (to - from);
    for (const PeakCandidate& feature : smoothed.features)
        if (feature.Tm > from && feature.Tm < to && std::fabs(feature.Tm - peak.Tm_K) > ownReach)
            result.warnings.push_back(
                {.kind = PeakShapeWarningKind::ShoulderWithinHalfWidth, .T_K = feature.Tm});

    const double tau = peak.Tm_K - result.T1_K;
    const double delta = result.T2_K - peak.Tm_K;
    const double omega = result.T2_K - result.T1_K;
    result.mu_g = delta / omega;
    // With one half-width missing the symmetry is unknown: the other gives E
    // for the first order, which the warning says.
    const bool symmetryKnown = !std::isnan(result.mu_g);
    const double mu = symmetryKnown ? result.mu_g : kFirstOrderSymmetry;
    if (!symmetryKnown && (!std::isnan(tau) || !std::isnan(delta)))
        result.warnings.push_back({.kind = PeakShapeWarningKind::FirstOrderAssumed});
    result.E_tau_eV = EnergyFromTau(mu, peak.Tm_K, tau);
    result.E_delta_eV = EnergyFromDelta(mu, peak.Tm_K, delta);
    result.E_omega_eV = EnergyFromOmega(mu, peak.Tm_K, omega);
    result.b = OrderFromSymmetry(result.mu_g);
    if (symmetryKnown && std::isnan(result.b))
        result.warnings.push_back(
            {.kind = PeakShapeWarningKind::SymmetryOutOfRange, .mu_g = result.mu_g});
    return result;
}

}  // namespace tsc::analysis
