#include "analysis/dielectric/CompensationLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr std::size_t kFewestPoints = 3;
constexpr int kMostIterations = 200;
// A point whose errors lie almost exactly along the line still has some
// spread across it; this keeps its variance from vanishing.
constexpr double kSmallestVarianceFraction = 1e-6;
// z of the one-sided 0.1 % tail of a normal distribution.
constexpr double kTailZ = 3.090232;

struct WeightedLine {
    double slope = 0, intercept = 0;
    double slopeVariance = 0, interceptVariance = 0, covariance = 0;
};

// With absolute weights: the variances are those of the weights alone.
WeightedLine FitWeighted(std::span<const CompensationPoint> points, const std::vector<double>& w) {
    double s = 0, sx = 0, sy = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        s += w[i];
        sx += w[i] * points[i].E_eV;
        sy += w[i] * points[i].lnTau0;
    }
    const double meanX = sx / s, meanY = sy / s;
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].E_eV - meanX;
        sxx += w[i] * dx * dx;
        sxy += w[i] * dx * (points[i].lnTau0 - meanY);
    }
    WeightedLine line;
    line.slope = sxy / sxx;
    line.intercept = meanY - line.slope * meanX;
    line.slopeVariance = 1 / sxx;
    line.interceptVariance = 1 / s + meanX * meanX / sxx;
    line.covariance = -meanX / sxx;
    return line;
}

std::vector<double> Weights(std::span<const CompensationPoint> points, double slope) {
    std::vector<double> w;
    for (const CompensationPoint& p : points) {
        const double vy = p.lnTau0_stderr * p.lnTau0_stderr;
        const double vx = slope * slope * p.E_eV_stderr * p.E_eV_stderr;
        const double cov = slope * p.correlation * p.E_eV_stderr * p.lnTau0_stderr;
        const double variance = std::max(vy + vx - 2 * cov, kSmallestVarianceFraction * (vy + vx));
        w.push_back(1 / variance);
    }
    return w;
}

// Wilson and Hilferty's cube-root form of the χ² quantile, within a per cent
// of the exact one from one degree of freedom on.
double ChiSquaredQuantile(std::size_t dof) {
    const double k = static_cast<double>(dof);
    const double a = 2 / (9 * k);
    const double root = 1 - a + kTailZ * std::sqrt(a);
    return k * root * root * root;
}

double RSquared(std::span<const CompensationPoint> points) {
    double mx = 0, my = 0;
    for (const CompensationPoint& p : points) {
        mx += p.E_eV;
        my += p.lnTau0;
    }
    mx /= static_cast<double>(points.size());
    my /= static_cast<double>(points.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const CompensationPoint& p : points) {
        sxx += (p.E_eV - mx) * (p.E_eV - mx);
        syy += (p.lnTau0 - my) * (p.lnTau0 - my);
        sxy += (p.E_eV - mx) * (p.lnTau0 - my);
    }
    return syy > 0 ? sxy * sxy / (sxx * syy) : std::numeric_limits<double>::quiet_NaN();
}

bool AllUsable(std::span<const CompensationPoint> points) {
    return std::all_of(points.begin(), points.end(), [](const CompensationPoint& p) {
        return std::isfinite(p.E_eV) && std::isfinite(p.lnTau0) && p.E_eV_stderr > 0 &&
               p.lnTau0_stderr > 0 && std::isfinite(p.E_eV_stderr) &&
               std::isfinite(p.lnTau0_stderr) && std::isfinite(p.correlation);
    });
}

}  // namespace

std::optional<CompensationLine> FitCompensationLine(std::span<const CompensationPoint> points) {
    if (points.size() < kFewestPoints || !AllUsable(points))
        return std::nullopt;
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(),
        [](const CompensationPoint& a, const CompensationPoint& b) { return a.E_eV < b.E_eV; });
    if (!(low->E_eV < high->E_eV))
        return std::nullopt;

    // 1. The line with the errors of ln τ0 alone, as the first guess of b.
    WeightedLine line = FitWeighted(points, Weights(points, 0));
    // 2. The effective variances at b, the line again, until b settles.
    std::vector<double> w;
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        w = Weights(points, line.slope);
        const WeightedLine next = FitWeighted(points, w);
        const bool settled = std::fabs(next.slope - line.slope) <= 1e-12 * std::fabs(next.slope);
        line = next;
        if (settled)
            break;
    }

    CompensationLine result;
    result.degrees_of_freedom = points.size() - 2;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double r = points[i].lnTau0 - line.intercept - line.slope * points[i].E_eV;
        result.chi_squared += w[i] * r * r;
    }
    result.chi_squared_limit = ChiSquaredQuantile(result.degrees_of_freedom);
    // 3. Points that scatter beyond their errors widen the line's errors (the
    // Birge ratio); points that scatter less do not narrow them.
    const double scale =
        std::max(1.0, result.chi_squared / static_cast<double>(result.degrees_of_freedom));
    result.slope_per_eV = line.slope;
    result.slope_stderr = std::sqrt(scale * line.slopeVariance);
    result.lnTauc = line.intercept;
    result.lnTauc_stderr = std::sqrt(scale * line.interceptVariance);
    result.covariance = scale * line.covariance;
    result.r_squared = RSquared(points);
    // 4. Tc = −1/(k·b), τc = exp(a), their errors by the delta method.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (line.slope < 0) {
        result.Tc_K = -1 / (kBoltzmann_eV * line.slope);
        result.Tc_K_stderr = result.Tc_K * result.slope_stderr / std::fabs(line.slope);
        result.tauc_s = std::exp(line.intercept);
        result.tauc_s_stderr = result.tauc_s * result.lnTauc_stderr;
    } else {
        result.Tc_K = result.Tc_K_stderr = result.tauc_s = result.tauc_s_stderr = nan;
    }
    return result;
}

}  // namespace tsc::analysis
