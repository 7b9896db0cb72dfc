#pragma once

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "analysis/models/PeakModels.h"
#include "core/TscRun.h"

// Curves of known peaks, made with the fit's own models, for the tests that
// recover them.
namespace tsc::test {

struct KnownPeak {
    double E_eV, Tm_K, log10N, b = 1;  // V follows from E and Tm
};

struct CurveRecipe {
    std::vector<KnownPeak> peaks;
    double T0 = 300, Tend = 650, step = 1;
    double heatingRate_K_per_min = 60;
    // A + B·T + C·exp(T/D), in units of the highest peak current.
    double backgroundConstant = 0, backgroundSlope = 0, backgroundExpFactor = 0,
           backgroundExpScale = 1;
    double noise = 0;  // Gaussian, relative to the curve's maximum; fixed seed
    unsigned seed = 12345;
};

inline analysis::PeakParameters ParametersOf(const KnownPeak& p, double heatingRate_K_per_min) {
    return {p.E_eV, analysis::Log10VForMaximum(p.E_eV, p.Tm_K, heatingRate_K_per_min / 60),
            p.log10N, p.b};
}

inline analysis::MeasuredCurve MakeCurve(const CurveRecipe& r) {
    const analysis::PeakContext c{.T0 = r.T0, .heatingRate_K_per_s = r.heatingRate_K_per_min / 60};
    analysis::MeasuredCurve curve;
    curve.source = "synthetic";
    for (double T = r.T0; T <= r.Tend + 1e-9; T += r.step) {
        double I = 0;
        for (const KnownPeak& p : r.peaks)
            I += analysis::EvaluatePeak(ParametersOf(p, r.heatingRate_K_per_min), c, T).value;
        curve.T.push_back(T);
        curve.I.push_back(I);
    }
    double top = 0;
    for (double I : curve.I)
        top = std::max(top, I);
    std::mt19937 random(r.seed);
    std::normal_distribution<double> gauss(0, 1);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double T = curve.T[i];
        curve.I[i] += top * (r.backgroundConstant + r.backgroundSlope * T +
                             r.backgroundExpFactor * std::exp(T / r.backgroundExpScale) +
                             r.noise * gauss(random));
    }
    return curve;
}

// The simulator's own run of the window's eight field texts (S, E, V, B, n, N,
// To, T) as a measured curve.
inline analysis::MeasuredCurve SimulatorCurve(const std::vector<std::string>& fields) {
    struct Recorder : TscRunObserver {
        analysis::MeasuredCurve curve;
        void OnPoint(const TscPoint& p) override {
            curve.T.push_back(p.T);
            curve.I.push_back(p.I);
        }
        void OnExpOverflow() override {}
    } recorder;
    TscCalculationState state;
    RunTscCalculation([&](int i) { return fields[i]; }, state, recorder);
    return recorder.curve;
}

}  // namespace tsc::test
