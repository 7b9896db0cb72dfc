/*
 * Builds the Bucci line of one peak straight from the arrays it is given. It first sums the charge
 * left after each point backwards, using the trapezoid rule in temperature divided by the heating
 * rate. τ at a point is that charge over its current. Every point with a positive current and
 * charge is recorded. Only points above both thresholds go, as (1/kT, ln τ), weighted by I², to
 * FitStraightLine.
 */
#include "analysis/dielectric/BucciCrossCheck.h"

#include <algorithm>
#include <cmath>

#include "analysis/methods/StraightLineFit.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr double kLowestCurrentFraction = 0.1;
constexpr double kLowestCurrentNoise = 5;
constexpr double kLeastChargeLeft = 0.05;
constexpr std::size_t kFewestPoints = 3;

}  // namespace

BucciLine BucciCrossCheck(std::span<const double> T, std::span<const double> I,
                          double heatingRate_K_per_s, double noise) {
    BucciLine line;
    const std::size_t n = std::min(T.size(), I.size());
    if (n < kFewestPoints)
        return line;
    // The charge left after each point, summed from the end backwards.
    std::vector<double> left(n, 0.0);
    // The loop runs i from n−2 down to 0, so left[n−1] stays 0. For T {0,1,2}, I {1,1,1} and β 1
    // this gives left {2,1,0}.
    for (std::size_t i = n - 1; i-- > 0;)
        left[i] = left[i + 1] + 0.5 * (I[i] + I[i + 1]) * (T[i + 1] - T[i]) / heatingRate_K_per_s;
    // Only the first n currents count, matching the shorter of the two spans.
    const double highest = *std::max_element(I.begin(), I.begin() + static_cast<long>(n));
    const double lowestCurrent =
        std::max(kLowestCurrentFraction * highest, kLowestCurrentNoise * noise);
    std::vector<double> x, y, w;
    for (std::size_t i = 0; i < n; ++i) {
        // This rejects zero, negative and NaN values. The last point, with no charge left, never
        // passes.
        if (!(I[i] > 0 && left[i] > 0))
            continue;
        const double tau = left[i] / I[i];
        line.T_K.push_back(T[i]);
        line.tau_s.push_back(tau);
        // The point is kept in T_K and tau_s but left out of the fit.
        if (I[i] < lowestCurrent || left[i] < kLeastChargeLeft * left[0])
            continue;
        // T_from_K is set from the first point that reaches the fit, in index order.
        if (x.empty())
            line.T_from_K = T[i];
        line.T_to_K = T[i];
        x.push_back(1 / (kBoltzmann_eV * T[i]));
        y.push_back(std::log(tau));
        w.push_back(I[i] * I[i]);
    }
    // With fewer fitted points, found stays false, but T_K and tau_s are already filled.
    if (x.size() < kFewestPoints)
        return line;
    const StraightLine fitted = FitStraightLine(x, y, w);
    line.found = true;
    line.E_eV = fitted.slope;
    line.E_eV_stderr = fitted.slope_stderr;
    line.lnTau0 = fitted.intercept;
    line.lnTau0_stderr = fitted.intercept_stderr;
    line.points = fitted.points;
    return line;
}

}  // namespace tsc::analysis
