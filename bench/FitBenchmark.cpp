// The fit of a four-peak glow curve from nothing (no starting values, only the
// number of peaks and the heating rate), timed; bench/scipy_fit.py fits the same
// curve with SciPy started near the known peaks, and scripts/bench-fit.sh runs
// both and prints the ratio.
//
//   tsc_fit_bench --write-curve FILE   writes the curve (T_K,I_A) and its known
//                                      peaks (comment lines) for the SciPy side
//   tsc_fit_bench [benchmark flags]    times FitCurve
//
// Every fit is checked against the known peaks while the benchmark runs; a miss
// ends the benchmark with an error. The curve is computed, not random.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "analysis/fitting/Fit.h"
#include "analysis/models/PeakModels.h"

namespace {

using namespace tsc::analysis;

// Four overlapping first-order peaks, E 1.0–2.0 eV, V 1e11–1e20 per second,
// maxima 400–490 K, at 1 K/s; one point per kelvin from 300 to 650 K.
struct KnownPeak {
    double E_eV, Tm_K, log10N;
};
constexpr KnownPeak kPeaks[] = {
    {1.0, 400, 10}, {1.3, 430, 10.1}, {1.6, 460, 10.2}, {2.0, 490, 10.3}};
constexpr double kHeatingRate_K_per_s = 1.0;
constexpr double kT0 = 300, kTend = 650;

PeakParameters Parameters(const KnownPeak& p) {
    return {p.E_eV, Log10VForMaximum(p.E_eV, p.Tm_K, kHeatingRate_K_per_s), p.log10N, 1};
}

MeasuredCurve FourPeakCurve() {
    MeasuredCurve curve;
    const PeakContext c{.T0 = kT0, .heatingRate_K_per_s = kHeatingRate_K_per_s};
    for (double T = kT0; T <= kTend; T += 1) {
        double I = 0;
        for (const KnownPeak& p : kPeaks)
            I += EvaluatePeak(Parameters(p), c, T).value;
        curve.T.push_back(T);
        curve.I.push_back(I);
    }
    return curve;
}

bool WriteCurve(const char* path) {
    std::FILE* out = std::fopen(path, "w");
    if (!out)
        return false;
    std::fprintf(out, "# heating rate %.17g K/s\n", kHeatingRate_K_per_s);
    for (const KnownPeak& p : kPeaks) {
        const PeakParameters q = Parameters(p);
        std::fprintf(out, "# peak E_eV=%.17g log10V=%.17g log10N=%.17g Tm_K=%.17g\n", q.E_eV,
                     q.log10V, q.log10N, p.Tm_K);
    }
    std::fprintf(out, "T_K,I_A\n");
    const MeasuredCurve curve = FourPeakCurve();
    for (std::size_t i = 0; i < curve.size(); ++i)
        std::fprintf(out, "%.17g,%.17g\n", curve.T[i], curve.I[i]);
    return std::fclose(out) == 0;
}

void FitFourPeaks(benchmark::State& state) {
    const MeasuredCurve curve = FourPeakCurve();
    FitSettings settings;
    settings.heatingRate_K_per_min = kHeatingRate_K_per_s * 60;
    settings.peakCount = 4;
    for (auto _ : state) {
        const FitResult r = FitCurve(curve, settings);
        benchmark::DoNotOptimize(r.peaks.data());
        for (std::size_t k = 0; k < r.peaks.size(); ++k) {
            if (r.peaks.size() != 4 || std::fabs(r.peaks[k].E_eV / kPeaks[k].E_eV - 1) > 1e-6 ||
                std::fabs(r.peaks[k].Tm_K - kPeaks[k].Tm_K) > 1e-3) {
                state.SkipWithError("the fit missed a known peak");
                return;
            }
        }
    }
}
BENCHMARK(FitFourPeaks)->Unit(benchmark::kMillisecond)->Repetitions(10)->MeasureProcessCPUTime();

// Two broad second-order peaks (b free in the fit) with 0.5 % noise of a fixed
// seed, their number found by the fit: the first order cannot follow them
// without peaks that mean nothing, which is where the general order's search
// for the count spends its time.
// One point each 0.6 K from 300 to 600 K.
constexpr KnownPeak kBroadPeaks[] = {{0.5, 380, 10}, {0.8, 450, 10.1}};
constexpr double kBroadOrders[] = {2.0, 2.0};

PeakParameters BroadPeak(std::size_t k) {
    PeakParameters p = Parameters(kBroadPeaks[k]);  // V placed as for the first order
    p.b = kBroadOrders[k];
    return p;
}

MeasuredCurve BroadGeneralOrderCurve() {
    MeasuredCurve curve;
    const PeakContext c{.T0 = kT0, .heatingRate_K_per_s = kHeatingRate_K_per_s};
    std::mt19937 random(2026);
    std::normal_distribution<double> gauss(0, 1);
    double top = 0;
    for (int i = 0; i <= 500; ++i) {
        const double T = kT0 + 0.6 * i;
        double I = 0;
        for (std::size_t k = 0; k < 2; ++k)
            I += EvaluatePeak(BroadPeak(k), c, T).value;
        curve.T.push_back(T);
        curve.I.push_back(I);
        top = std::max(top, I);
    }
    for (double& I : curve.I)
        I += 0.005 * top * gauss(random);
    return curve;
}

void FitBroadPeaksGeneralOrderAuto(benchmark::State& state) {
    const MeasuredCurve curve = BroadGeneralOrderCurve();
    const PeakContext c{.T0 = kT0, .heatingRate_K_per_s = kHeatingRate_K_per_s};
    FitSettings settings;
    settings.heatingRate_K_per_min = kHeatingRate_K_per_s * 60;
    settings.order = PeakOrder::General;
    for (auto _ : state) {
        const FitResult r = FitCurve(curve, settings);
        benchmark::DoNotOptimize(r.peaks.data());
        // The maxima within 2 K and b within 0.2: the noise allows no closer.
        bool found = r.peaks.size() == 2;
        for (std::size_t k = 0; found && k < 2; ++k)
            found = std::fabs(r.peaks[k].Tm_K - FindPeakMaximum(BroadPeak(k), c).Tm) < 2 &&
                    std::fabs(r.peaks[k].b - kBroadOrders[k]) < 0.2;
        if (!found) {
            state.SkipWithError("the fit missed a known peak");
            for (const PeakResult& p : r.peaks)
                std::fprintf(stderr, "found Tm %.2f K, b %.3f\n", p.Tm_K, p.b);
            return;
        }
    }
}
BENCHMARK(FitBroadPeaksGeneralOrderAuto)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-curve") == 0) {
        if (WriteCurve(argv[2]))
            return 0;
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
