// The node-sum kernels alone, one step at a time, against the x87 node loop:
// processor time per node for steps of 32 … 10^6 nodes on the large run's
// parameters (E = 0.8 eV, To = 200 K, T = 300 K), so that a fixed cost per step
// shows as the difference between short and long steps.
//
//   NodeSum/<kernel>/nodes:<count>   per_node: time per node; scalar, repairs:
//                                    the fractions of nodes computed on the
//                                    scalar path and of chain additions redone
//
// Kernels the processor lacks are left out. Single-threaded.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/RoundedExp.h"
#include "core/SimdDispatch.h"
#include "core/SimdNodeSum.h"
#include "tests/core/NodeSumReference.h"

namespace {

using tsc::NodeSumTask;

NodeSumTask LargeRunStep(std::int64_t nodes) {
    NodeSumTask task = tsc::test::StepTask(0.8, 200, 300, 1e6);
    task.nodes = static_cast<std::uint64_t>(nodes);
    return task;
}

template <typename Sum>
void Measure(benchmark::State& bench, Sum sum) {
    NodeSumTask task = LargeRunStep(bench.range(0));
    for (auto _ : bench) {
        double result = 0;
        sum(task, result);
        benchmark::DoNotOptimize(result);
    }
    bench.counters["per_node"] = benchmark::Counter(
        static_cast<double>(task.nodes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Once more outside the timing: how often the kernel left its fast path.
    tsc::NodeSumStats stats;
    task.stats = &stats;
    double result = 0;
    sum(task, result);
    const double nodes = static_cast<double>(task.nodes);
    bench.counters["scalar"] = static_cast<double>(stats.scalarNodes) / nodes;
    bench.counters["repairs"] = static_cast<double>(stats.chainRepairs) / nodes;
}

void Register(const char* name, bool (*kernel)(const NodeSumTask&, const tsc::StopPoll&, double&)) {
    benchmark::RegisterBenchmark((std::string("NodeSum/") + name).c_str(),
                                 [kernel](benchmark::State& bench) {
                                     Measure(bench, [kernel](const NodeSumTask& t, double& r) {
                                         kernel(t, tsc::StopPoll{}, r);
                                     });
                                 })
        ->ArgName("nodes")
        ->Arg(32)
        ->Arg(128)
        ->Arg(1024)
        ->Arg(1000000);
}

}  // namespace

int main(int argc, char** argv) {
    const tsc::SimdSupport support = tsc::ProcessorSimdSupport();
    if (support.avx512)
        Register("avx512", tsc::SumNodesAvx512);
    if (support.avx2Fma)
        Register("avx2", tsc::SumNodesAvx2);
    benchmark::RegisterBenchmark("NodeSum/x87",
                                 [](benchmark::State& bench) {
                                     Measure(bench, [](const NodeSumTask& t, double& r) {
                                         r = tsc::test::ReferenceNodeSum(
                                             t, [](double y) { return tsc::RoundedExp(y); });
                                     });
                                 })
        ->ArgName("nodes")
        ->Arg(32)
        ->Arg(1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
