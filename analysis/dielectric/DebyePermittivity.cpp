#include "analysis/dielectric/DebyePermittivity.h"

#include <boost/math/quadrature/gauss.hpp>

#include <algorithm>

#include <cmath>
#include <numbers>

#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// Loss and dispersion of one relaxation as functions of u = ln ωτ:
// ωτ/(1 + ω²τ²) = 1/(2·cosh u) and 1/(1 + ω²τ²) = (1 − tanh u)/2, written
// with e^(−|u|) so that neither overflows.
double Loss(double u) {
    const double e = std::exp(-std::fabs(u));
    return e / (1 + e * e);
}

double Dispersion(double u) {
    if (u > 0) {
        const double e = std::exp(-2 * u);
        return e / (1 + e);
    }
    return 1 / (1 + std::exp(2 * u));
}

// Gauss–Legendre of ten nodes on panels no wider than half the relaxation's
// own step in z (1/(slope·σ)) and than half the Gaussian's unit: both factors
// are analytic, and on such panels ten nodes leave an error far below 1e-13.
// Measured against a fine Simpson sum in the tests. Adaptive Gauss–Kronrod was
// tried first: where the values are tiny it kept subdividing below its
// rounding and took seconds a point.
constexpr double kWidestPanel = 0.5;
constexpr std::size_t kMostPanels = 100000;

// The average of g(u(E)) over the Gaussian of E, by the substitution
// E = E0 + σ·z over the standard normal density.
template <typename Shape>
double GaussianAverage(Shape shape, double u0, double slope, double width) {
    const auto integrand = [&](double z) {
        return std::exp(-0.5 * z * z) * shape(u0 + slope * width * z);
    };
    const double stepScale = 1 / (slope * width);
    const double panel = std::min(kWidestPanel, kWidestPanel * stepScale);
    double total = 0;
    const auto integrate = [&](double a, double b) {
        if (!(b > a))
            return;
        const std::size_t panels =
            std::min(kMostPanels, static_cast<std::size_t>(std::ceil((b - a) / panel)));
        const double h = (b - a) / static_cast<double>(panels);
        for (std::size_t k = 0; k < panels; ++k) {
            const double from = a + h * static_cast<double>(k);
            total +=
                boost::math::quadrature::gauss<double, 10>::integrate(integrand, from, from + h);
        }
    };
    // Splitting where u = 0 puts the relaxation's own step on a panel edge.
    const double zStep = -u0 * stepScale;
    if (zStep > -kWidthsCovered && zStep < kWidthsCovered) {
        integrate(-kWidthsCovered, zStep);
        integrate(zStep, kWidthsCovered);
    } else {
        integrate(-kWidthsCovered, kWidthsCovered);
    }
    return total / std::sqrt(2 * std::numbers::pi);
}

}  // namespace

PermittivityPoint DebyePermittivity(const DebyeRelaxation& relaxation, double f_Hz, double T_K) {
    const double slope = 1 / (kBoltzmann_eV * T_K);  // du/dE
    const double u0 = std::log(2 * std::numbers::pi * f_Hz) + std::log(relaxation.tau0_s) +
                      relaxation.E_eV * slope;
    double dispersion = 0, loss = 0;
    if (relaxation.width_eV > 0) {
        dispersion = GaussianAverage(Dispersion, u0, slope, relaxation.width_eV);
        loss = GaussianAverage(Loss, u0, slope, relaxation.width_eV);
    } else {
        dispersion = Dispersion(u0);
        loss = Loss(u0);
    }
    return {f_Hz, T_K, relaxation.epsInf + relaxation.strength * dispersion,
            relaxation.strength * loss};
}

std::vector<PermittivityPoint> PermittivityAgainstFrequency(const DebyeRelaxation& relaxation,
                                                            double T_K, double low_Hz,
                                                            double high_Hz, std::size_t count) {
    std::vector<PermittivityPoint> points;
    const double lowLog = std::log10(low_Hz), highLog = std::log10(high_Hz);
    for (std::size_t i = 0; i < count; ++i) {
        const double f = i == 0 ? low_Hz
                         : i + 1 == count
                             ? high_Hz
                             : std::pow(10.0, lowLog + (highLog - lowLog) * static_cast<double>(i) /
                                                           static_cast<double>(count - 1));
        points.push_back(DebyePermittivity(relaxation, f, T_K));
    }
    return points;
}

std::vector<PermittivityPoint> PermittivityAgainstTemperature(const DebyeRelaxation& relaxation,
                                                              double f_Hz, double low_K,
                                                              double high_K, std::size_t count) {
    std::vector<PermittivityPoint> points;
    for (std::size_t i = 0; i < count; ++i) {
        const double T = i + 1 == count ? high_K
                                        : low_K + (high_K - low_K) * static_cast<double>(i) /
                                                      static_cast<double>(count - 1);
        points.push_back(DebyePermittivity(relaxation, f_Hz, T));
    }
    return points;
}

}  // namespace tsc::analysis
