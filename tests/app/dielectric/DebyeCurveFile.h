#pragma once

#include <QByteArray>
#include <cmath>
#include <random>

#include "core/PhysicalConstants.h"

// A depolarization curve of one Debye relaxation, τ = τ0·exp(E/kT), as a
// measurement file that states its heating rate: the polarization P0 (C/m²)
// of an area S (mm²) decays as dP/dt = −P/τ while heated at β from T0, and the
// current S·P/τ is written each kelvin, with Gaussian noise of `noise` times
// the highest current (a fixed seed). Each kelvin is stepped in a thousand
// substeps of the exact decay at their middle temperature: the charge is that
// of P0 to far better than the analyses' tolerances.
struct DebyeCurve {
    double E_eV = 0.8, tau0_s = 1e-12, P0_C_per_m2 = 1e-4, area_mm2 = 10;
    double rate_K_per_min = 2, from_K = 200, to_K = 350, noise = 0.01;

    QByteArray File() const {
        const double beta = rate_K_per_min / 60;
        const auto tau = [this](double T) {
            return tau0_s * std::exp(E_eV / (tsc::kBoltzmann_eV * T));
        };
        std::vector<double> T, I;
        double P = P0_C_per_m2;
        constexpr int kSubsteps = 1000;
        for (double t = from_K; t <= to_K + 1e-9; t += 1) {
            T.push_back(t);
            I.push_back(area_mm2 * 1e-6 * P / tau(t));
            for (int s = 0; s < kSubsteps; ++s)
                P *= std::exp(-(1.0 / kSubsteps) / (beta * tau(t + (s + 0.5) / kSubsteps)));
        }
        double highest = 0;
        for (double i : I)
            highest = std::max(highest, i);
        std::mt19937 generator(27);
        std::normal_distribution<double> gauss(0, noise * highest);
        QByteArray text =
            "# Heating rate " + QByteArray::number(rate_K_per_min) + " K/min\nT_K,I_A\n";
        for (std::size_t k = 0; k < T.size(); ++k)
            text += QByteArray::number(T[k]) + "," +
                    QByteArray::number(I[k] + gauss(generator), 'g', 17) + "\n";
        return text;
    }

    double Charge_C() const { return P0_C_per_m2 * area_mm2 * 1e-6; }
};
