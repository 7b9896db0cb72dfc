// How well the depolarization analyses recover known Debye relaxations: curves
// made by the simulator (first order, V = 1/τ0) with Gaussian noise of 1 % of
// the maximum, a fixed seed, many draws. Prints, per relaxation, the bias and
// spread of the Bucci plot's E against its mean standard error, how often E and
// ln τ0 lie within two of their standard errors, τ0's worst factor, the same
// for the charge, and how many draws the curvature warning marked. The last
// row is a Gaussian distribution of E (σ 0.04 eV, seven relaxations of one
// τ0), where that warning is to be given.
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
    double spread_eV = 0;  // σ of a Gaussian distribution of E; 0: one relaxation
};

// N = 1e11 cm⁻² in all, S = 1 mm².
constexpr double kDensity = 1e11;
constexpr double kTrueCharge = kChargeFactor * kDensity * 1e4 * 1e-6;

analysis::MeasuredCurve Simulated(const Relaxation& r) {
    struct Recorder : TscRunObserver {
        analysis::MeasuredCurve curve;
        void OnPoint(const TscPoint& p) override {
            curve.T.push_back(p.T);
            curve.I.push_back(p.I);
        }
        void OnExpOverflow() override {}
    } recorder;
    const int parts = r.spread_eV > 0 ? 3 : 0;
    double weights = 0;
    for (int k = -parts; k <= parts; ++k)
        weights += std::exp(-0.5 * k * k / 4.0);
    analysis::MeasuredCurve sum;
    for (int k = -parts; k <= parts; ++k) {
        // Components half a σ apart, weighted by the Gaussian.
        const double E = std::atof(r.E) + 0.5 * r.spread_eV * k;
        const double N = kDensity * std::exp(-0.5 * k * k / 4.0) / weights;
        const std::vector<std::string> fields = {
            "1", SignificantDigits(E, 12), r.V, r.B, "100", SignificantDigits(N, 12), r.To, r.Tend};
        recorder.curve = {};
        TscCalculationState state;
        RunTscCalculation([&](int i) { return fields[static_cast<std::size_t>(i)]; }, state,
                          recorder);
        if (sum.T.empty())
            sum = recorder.curve;
        else
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum.I[i] += recorder.curve.I[i];
    }
    return sum;
}

struct Tally {
    int draws = 0, inE = 0, inLnTau0 = 0, inQ = 0, bent = 0;
    double sumE = 0, sumE2 = 0, sumEError = 0, worstTau0 = 1;
    double sumQ = 0, sumQ2 = 0, sumQError = 0;
    static double Spread(double sum, double sum2, int n) {
        return std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    }
};

std::string Percent(double value) {
    return SignificantDigits(100 * value, 2) + "%";
}

}  // namespace

int main(int argc, char** argv) {
    const int draws = argc > 1 ? std::atoi(argv[1]) : 50;
    const std::vector<Relaxation> relaxations = {{"0.8", "1e12", "2", "200", "400"},
                                                 {"1.2", "1e16", "2", "250", "450"},
                                                 {"0.5", "1e8", "5", "120", "330"},
                                                 {"0.8", "1e12", "2", "180", "420", 0.04}};
    std::printf("%-30s %8s %8s %8s %8s %10s %9s %8s %8s %8s %8s %5s\n", "relaxation", "E bias",
                "E sd", "E σ", "E in 2σ", "lnτ0 in 2σ", "τ0 worst", "Q bias", "Q sd", "Q σ",
                "Q in 2σ", "bent");
    for (const Relaxation& r : relaxations) {
        const analysis::MeasuredCurve clean = Simulated(r);
        const double top = *std::max_element(clean.I.begin(), clean.I.end());
        const double E = std::atof(r.E), lnTau0 = -std::log(std::atof(r.V));
        std::mt19937 random(20261215);
        std::normal_distribution<double> gauss(0, 1);
        Tally t;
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
                ++t.draws;
                const double dE = bucci.E_eV / E - 1;
                t.sumE += dE;
                t.sumE2 += dE * dE;
                t.sumEError += bucci.E_eV_stderr / E;
                t.inE += std::fabs(bucci.E_eV - E) <= 2 * bucci.E_eV_stderr;
                t.inLnTau0 += std::fabs(bucci.lnTau0 - lnTau0) <= 2 * bucci.lnTau0_stderr;
                t.worstTau0 = std::max(t.worstTau0, std::exp(std::fabs(bucci.lnTau0 - lnTau0)));
                for (const analysis::BucciWarning& warning : bucci.warnings)
                    t.bent += warning.kind == analysis::BucciWarningKind::Curved;
                const double dQ = charge.charge_C / kTrueCharge - 1;
                t.sumQ += dQ;
                t.sumQ2 += dQ * dQ;
                t.sumQError += charge.charge_C_stderr / kTrueCharge;
                t.inQ += std::fabs(charge.charge_C - kTrueCharge) <= 2 * charge.charge_C_stderr;
            } catch (const std::exception& error) {
                std::printf("  draw %d failed: %s\n", d, error.what());
            }
        }
        const int n = std::max(t.draws, 1);
        std::string name = std::string("E ") + r.E + " eV, V " + r.V + "/s, B " + r.B;
        if (r.spread_eV > 0)
            name += ", σE " + SignificantDigits(r.spread_eV, 3);
        std::printf("%-30s %8s %8s %8s %8s %10s %9s %8s %8s %8s %8s %5d\n", name.c_str(),
                    Percent(t.sumE / n).c_str(), Percent(Tally::Spread(t.sumE, t.sumE2, n)).c_str(),
                    Percent(t.sumEError / n).c_str(),
                    SignificantDigits(100.0 * t.inE / n, 3).c_str(),
                    SignificantDigits(100.0 * t.inLnTau0 / n, 3).c_str(),
                    ("×" + SignificantDigits(t.worstTau0, 3)).c_str(),
                    Percent(t.sumQ / n).c_str(), Percent(Tally::Spread(t.sumQ, t.sumQ2, n)).c_str(),
                    Percent(t.sumQError / n).c_str(),
                    SignificantDigits(100.0 * t.inQ / n, 3).c_str(), t.bent);
    }
    return 0;
}
