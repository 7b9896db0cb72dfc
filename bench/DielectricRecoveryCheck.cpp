// How well the depolarization analyses recover known Debye relaxations: curves
// made by the simulator (first order, V = 1/τ0) with Gaussian noise of 1 % of
// the maximum, a fixed seed, many draws. Prints, per relaxation, the bias and
// spread of the Bucci plot's E, how often E and ln τ0 lie within two of their
// standard errors, τ0's worst factor, and the charge's error and coverage.
//
// Usage: tsc_dielectric_recovery [DRAWS]   (default 50)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/dielectric/DepolarizationCharge.h"
#include "core/PhysicalConstants.h"
#include "core/TscRun.h"
#include "presentation/numbers/ReportNumbers.h"

namespace {

using namespace tsc;

struct Relaxation {
    const char* E;
    const char* V;  // 1/τ0
    const char* B;  // K/min
    const char* To;
    const char* Tend;
};

analysis::MeasuredCurve Simulated(const Relaxation& r) {
    struct Recorder : TscRunObserver {
        analysis::MeasuredCurve curve;
        void OnPoint(const TscPoint& p) override {
            curve.T.push_back(p.T);
            curve.I.push_back(p.I);
        }
        void OnExpOverflow() override {}
    } recorder;
    const std::vector<std::string> fields = {"1", r.E, r.V, r.B, "100", "1e11", r.To, r.Tend};
    TscCalculationState state;
    RunTscCalculation([&](int i) { return fields[static_cast<std::size_t>(i)]; }, state, recorder);
    return recorder.curve;
}

// q·N·S of the run: N = 1e11 cm⁻², S = 1 mm².
constexpr double kTrueCharge = kChargeFactor * 1e11 * 1e4 * 1e-6;

}  // namespace

int main(int argc, char** argv) {
    const int draws = argc > 1 ? std::atoi(argv[1]) : 50;
    const std::vector<Relaxation> relaxations = {{"0.8", "1e12", "2", "200", "400"},
                                                 {"1.2", "1e16", "2", "250", "450"},
                                                 {"0.5", "1e8", "5", "120", "330"}};
    std::printf("%-28s %9s %9s %9s %10s %10s %9s %9s %9s %9s\n", "relaxation", "E bias", "E spread",
                "E in 2σ", "lnτ0 in 2σ", "τ0 factor", "Q bias", "Q spread", "Q worst", "Q in 2σ");
    for (const Relaxation& r : relaxations) {
        const analysis::MeasuredCurve clean = Simulated(r);
        const double top = *std::max_element(clean.I.begin(), clean.I.end());
        if (std::getenv("TSC_BUCCI_DEBUG")) {
            analysis::PolarizationSettings cleanSettings;
            cleanSettings.heatingRate_K_per_min = std::atof(r.B);
            cleanSettings.area_mm2 = 1;
            const analysis::PolarizationResult cleanCharge =
                analysis::Polarization(clean, cleanSettings);
            std::printf("  clean charge / true - 1 = %.3e\n",
                        cleanCharge.charge_C / kTrueCharge - 1);
        }
        const double E = std::atof(r.E), lnTau0 = -std::log(std::atof(r.V));
        std::mt19937 random(20261215);
        std::normal_distribution<double> gauss(0, 1);
        double sumE = 0, sumE2 = 0, sumQ = 0, sumQ2 = 0, worstTau0 = 1, worstQ = 0;
        int inE = 0, inTau = 0, inQ = 0, done = 0;
        for (int d = 0; d < draws; ++d) {
            analysis::MeasuredCurve curve = clean;
            for (double& I : curve.I)
                I += 0.01 * top * gauss(random);
            try {
                analysis::BucciSettings bucciSettings;
                bucciSettings.heatingRate_K_per_min = std::atof(r.B);
                const analysis::BucciResult bucci = analysis::BucciPlot(curve, bucciSettings);
                analysis::PolarizationSettings chargeSettings;
                chargeSettings.heatingRate_K_per_min = std::atof(r.B);
                chargeSettings.area_mm2 = 1;
                const analysis::PolarizationResult charge =
                    analysis::Polarization(curve, chargeSettings);
                const double dE = bucci.E_eV / E - 1;
                sumE += dE;
                sumE2 += dE * dE;
                inE += std::fabs(bucci.E_eV - E) <= 2 * bucci.E_eV_stderr;
                inTau += std::fabs(bucci.lnTau0 - lnTau0) <= 2 * bucci.lnTau0_stderr;
                worstTau0 = std::max(worstTau0, std::exp(std::fabs(bucci.lnTau0 - lnTau0)));
                const double dQ = charge.charge_C / kTrueCharge - 1;
                worstQ = std::max(worstQ, std::fabs(dQ));
                sumQ += dQ;
                sumQ2 += dQ * dQ;
                inQ += std::fabs(charge.charge_C - kTrueCharge) <= 2 * charge.charge_C_stderr;
                ++done;
                if (std::getenv("TSC_BUCCI_DEBUG"))
                    std::printf(
                        "    E %.5f ± %.5f  chi2 %.3f  n %zu  range %.1f-%.1f  warnings %zu\n",
                        bucci.E_eV, bucci.E_eV_stderr, bucci.reducedChiSquared, bucci.pointsInRange,
                        bucci.T_from_K, bucci.T_to_K, bucci.warnings.size());
                if (std::getenv("TSC_BUCCI_DEBUG"))
                    std::printf("    Q %.4f%% ± %.4f%%  noise/true %.3f\n",
                                100 * (charge.charge_C / kTrueCharge - 1),
                                100 * charge.charge_C_stderr / kTrueCharge,
                                charge.noise_A / (0.01 * top));
            } catch (const std::exception& error) {
                std::printf("  draw %d failed: %s\n", d, error.what());
            }
        }
        const double mean = sumE / done, spread = std::sqrt(sumE2 / done - mean * mean);
        const double meanQ = sumQ / done, spreadQ = std::sqrt(sumQ2 / done - meanQ * meanQ);
        const std::string name = std::string("E ") + r.E + " eV, V " + r.V + "/s, B " + r.B;
        std::printf(
            "%-28s %8s%% %8s%% %8s%% %9s%% %10s %8s%% %8s%% %8s%% %8s%%\n", name.c_str(),
            SignificantDigits(100 * mean, 2).c_str(), SignificantDigits(100 * spread, 2).c_str(),
            SignificantDigits(100.0 * inE / done, 3).c_str(),
            SignificantDigits(100.0 * inTau / done, 3).c_str(),
            SignificantDigits(worstTau0, 3).c_str(), SignificantDigits(100 * meanQ, 2).c_str(),
            SignificantDigits(100 * spreadQ, 2).c_str(), SignificantDigits(100 * worstQ, 2).c_str(),
            SignificantDigits(100.0 * inQ / done, 3).c_str());
    }
    return 0;
}
