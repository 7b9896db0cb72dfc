// The sweep, reference and fast path side by side, in ns per integrand evaluation.
//
//   default: the window's default parameters, 201 steps × 101 evaluations
//   large:   n = 10^6 over 200…400 K, 201 steps × 10^6 + 1 evaluations
//   long:    To = 1, T = 100000, n = 2: 10^5 short steps
//
// Every run's points are checked against the reference's while the benchmark
// runs; a difference ends that benchmark with an error. Fixed parameters: no
// randomness, nothing to seed.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/SimdDispatch.h"
#include "core/TscParameters.h"
#include "core/TscRun.h"
#include "core/TscSweep.h"
#include "core/TscSweepFast.h"

namespace {

using tsc::TscCalculationState;
using tsc::TscPoint;

struct Scenario {
    const char* name;
    std::array<const char*, tsc::kParameterCount> fields;  // S, E, V, B, n, N, To, T
    int iterations;  // fixed for the slow ones; 0 lets the library choose
};

const Scenario kScenarios[] = {
    {"default", {"1", "0.8", "1e8", "2", "100", "1e13", "200", "400"}, 0},
    {"large", {"1", "0.8", "1e8", "2", "1e6", "1e13", "200", "400"}, 1},
    {"long", {"1", "0.8", "1e8", "2", "2", "1e13", "1", "100000"}, 0},
};

class PointCollector : public tsc::TscRunObserver {
public:
    void OnPoint(const TscPoint& point) override { points.push_back(point); }
    void OnExpOverflow() override { ++reports; }
    std::vector<TscPoint> points;
    int reports = 0;
};

TscCalculationState Prepared(const Scenario& scenario) {
    TscCalculationState state;
    tsc::PrepareTscRun([&](int index) { return std::string(scenario.fields[index]); }, state);
    return state;
}

// Integrand evaluations of a whole sweep: steps × (⌊n − 1⌋ + 2).
double Evaluations(const TscCalculationState& s, std::size_t steps) {
    const double perStep = s.n >= 2 ? std::floor(s.n - 1) + 2 : 2;
    return static_cast<double>(steps) * perStep;
}

bool SamePoints(const std::vector<TscPoint>& a, const std::vector<TscPoint>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (std::bit_cast<std::uint64_t>(a[index].T) != std::bit_cast<std::uint64_t>(b[index].T) ||
            std::bit_cast<std::uint64_t>(a[index].I) != std::bit_cast<std::uint64_t>(b[index].I))
            return false;
    }
    return true;
}

// The reference points of each scenario, from its reference benchmark or, when
// that was filtered out, computed once outside any timing.
const std::vector<TscPoint>& ReferencePoints(const Scenario& scenario) {
    static std::map<std::string, std::vector<TscPoint>> cache;
    auto found = cache.find(scenario.name);
    if (found == cache.end()) {
        TscCalculationState state = Prepared(scenario);
        PointCollector collector;
        tsc::RunTscSweep(state, collector);
        found = cache.emplace(scenario.name, std::move(collector.points)).first;
    }
    return found->second;
}

template <typename Sweep>
void MeasureSweep(benchmark::State& bench, const Scenario& scenario, Sweep sweep) {
    const TscCalculationState prepared = Prepared(scenario);
    const std::vector<TscPoint>& expected = ReferencePoints(scenario);
    std::size_t steps = 0;
    for (auto _ : bench) {
        TscCalculationState state = prepared;
        PointCollector collector;
        collector.points.reserve(expected.size());
        sweep(state, collector);
        steps = collector.points.size();
        if (!SamePoints(expected, collector.points)) {
            bench.SkipWithError("the points differ from the reference's");
            return;
        }
    }
    // Time per evaluation: shown as e.g. "19.8ns", stored in seconds in JSON.
    bench.counters["per_eval"] = benchmark::Counter(
        Evaluations(prepared, steps),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.counters["points"] = static_cast<double>(steps);
}

void RegisterAll() {
    for (const Scenario& scenario : kScenarios) {
        const std::string base = std::string("Sweep/") + scenario.name;
        auto* reference = benchmark::RegisterBenchmark(
            (base + "/reference").c_str(), [&scenario](benchmark::State& bench) {
                MeasureSweep(bench, scenario, [](TscCalculationState& s, PointCollector& o) {
                    tsc::RunTscSweep(s, o);
                });
            });
        std::vector<unsigned> threadCounts = {1};
        const unsigned all = std::thread::hardware_concurrency();
        if (all > 1)
            threadCounts.push_back(all);
        std::vector<benchmark::internal::Benchmark*> registered = {reference};
        for (unsigned threads : threadCounts) {
            registered.push_back(benchmark::RegisterBenchmark(
                (base + "/fast/threads:" + std::to_string(threads)).c_str(),
                [&scenario, threads](benchmark::State& bench) {
                    MeasureSweep(bench, scenario,
                                 [threads](TscCalculationState& s, PointCollector& o) {
                                     tsc::FastSweepOptions options;
                                     options.threads = threads;
                                     tsc::RunTscSweepFast(s, o, options);
                                 });
                }));
        }
        for (auto* b : registered) {
            b->UseRealTime()->Unit(benchmark::kMillisecond);
            if (scenario.iterations > 0)
                b->Iterations(scenario.iterations);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    // The node-sum kernel of the fast path (TSCSIM_SIMD forces one).
    benchmark::AddCustomContext("simd", tsc::SimdTargetName(tsc::ActiveSimdTarget()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
