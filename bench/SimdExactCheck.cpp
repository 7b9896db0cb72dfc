// The long check of the SIMD node kernels: random steps across the physical
// range, each kernel's node sum against the x87 loop with RoundedExp, bit for bit.
//
//   tsc_simd_exact_check [--nodes N] [--seed S] [--threads T]
//
// Steps: E 0.1–2 eV, To 1–1000 K (both log-uniform), T = To + 0…1000 K in whole
// kelvins, n 2–10^5 log-uniform with fractions; steps outside the kernels'
// domain are counted and skipped. Stops after N nodes (default 10^9) per kernel.
// Prints what it checked and every difference; exit status 1 on any difference.

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/RoundedExp.h"
#include "core/SimdDispatch.h"
#include "core/SimdNodeSum.h"
#include "tests/core/NodeSumReference.h"

namespace {

using tsc::NodeSumStats;
using tsc::NodeSumTask;

// Pairs a printed name with one of the SIMD node-sum entry points; its bool result is not read by
// this check.
struct Kernel {
    const char* name;
    bool (*sum)(const NodeSumTask&, const tsc::StopPoll&, double&);
};

// Counts from one run of the check. Each thread fills its own copy and adds it here under the
// mutex; stats has one slot per kernel, at the same index as in the kernel list.
struct Totals {
    std::uint64_t steps = 0;
    std::uint64_t outsideDomain = 0;
    std::uint64_t nodes = 0;
    std::uint64_t differences = 0;
    std::vector<NodeSumStats> stats;
};

// Draws E, To and the node count uniformly in their logarithms and then exponentiates them. For
// To, ln 1 = 0 to ln 1000 ≈ 6.91, so a draw of 3.45 gives about 31.5 K.
NodeSumTask RandomStep(std::mt19937_64& random) {
    auto logUniform = [&](double low, double high) {
        return std::exp(
            std::uniform_real_distribution<double>(std::log(low), std::log(high))(random));
    };
    const double E = logUniform(0.1, 2);
    const double To = logUniform(1, 1000);
    // Flooring a draw from [0, 1001) gives each whole number from 0 to 1000 with equal chance;
    // 1000.7 becomes 1000.
    const double T = To + std::floor(std::uniform_real_distribution<double>(0, 1001)(random));
    return tsc::test::StepTask(E, To, T, logUniform(2, 1e5));
}

// Each worker has its own generator and counts, so the loop locks only to print. Each thread tests
// the shared nodesDone before it starts a step, so the total can pass nodeTarget by the steps
// still in progress when the target is reached.
void Check(const std::vector<Kernel>& kernels, std::uint64_t seed, std::uint64_t nodeTarget,
           std::atomic<std::uint64_t>& nodesDone, std::mutex& mutex, Totals& totals) {
    std::mt19937_64 random(seed);
    Totals mine;
    mine.stats.resize(kernels.size());
    while (nodesDone.load() < nodeTarget) {
        NodeSumTask task = RandomStep(random);
        ++mine.steps;
        // A skipped step counts as a step but adds no nodes, so it does not bring the target
        // closer.
        if (!tsc::SimdDomainHolds(task)) {
            ++mine.outsideDomain;
            continue;
        }
        // The x87 reference is computed once per step and shared by every kernel.
        const double expected =
            tsc::test::ReferenceNodeSum(task, [](double y) { return tsc::RoundedExp(y); });
        for (std::size_t k = 0; k < kernels.size(); ++k) {
            // Points the kernel's counters at its own slot, so the scalar-path and repair counts
            // of different kernels stay apart.
            task.stats = &mine.stats[k];
            double sum = 0;
            kernels[k].sum(task, tsc::StopPoll{}, sum);
            // Compares bit patterns: unlike ==, this tells +0 from −0 and counts two NaNs with the
            // same bits as equal.
            if (std::memcmp(&sum, &expected, sizeof sum) != 0) {
                // Counts once per kernel, so a step on which both kernels differ adds two.
                ++mine.differences;
                std::lock_guard lock(mutex);
                std::printf("DIFFERENCE %s: h = %a, To = %a, negE = %a, nodes = %" PRIu64
                            ": %a instead of %a\n",
                            kernels[k].name, task.h, task.To, task.negE, task.nodes, sum, expected);
            }
        }
        mine.nodes += task.nodes;
        nodesDone += task.nodes;
    }
    std::lock_guard lock(mutex);
    totals.steps += mine.steps;
    totals.outsideDomain += mine.outsideDomain;
    totals.nodes += mine.nodes;
    totals.differences += mine.differences;
    for (std::size_t k = 0; k < kernels.size(); ++k) {
        totals.stats[k].scalarNodes += mine.stats[k].scalarNodes;
        totals.stats[k].chainRepairs += mine.stats[k].chainRepairs;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t nodeTarget = 1000000000;
    std::uint64_t seed = 1;
    // hardware_concurrency may report 0; at least one worker is kept.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Options come in pairs, so a lone trailing word is never read. atof lets --nodes take forms
    // such as 1e9.
    for (int a = 1; a + 1 < argc; a += 2) {
        const std::string option = argv[a];
        if (option == "--nodes")
            nodeTarget = static_cast<std::uint64_t>(std::atof(argv[a + 1]));
        else if (option == "--seed")
            seed = std::strtoull(argv[a + 1], nullptr, 10);
        else if (option == "--threads")
            threads = static_cast<unsigned>(std::atoi(argv[a + 1]));
        else {
            std::fprintf(stderr, "usage: %s [--nodes N] [--seed S] [--threads T]\n", argv[0]);
            return 2;
        }
    }

    // Only kernels this processor can run are added, in the same order as their stats slots.
    const tsc::SimdSupport support = tsc::ProcessorSimdSupport();
    std::vector<Kernel> kernels;
    if (support.avx512)
        kernels.push_back({"avx512", tsc::SumNodesAvx512});
    if (support.avx2Fma)
        kernels.push_back({"avx2", tsc::SumNodesAvx2});
    if (kernels.empty()) {
        std::printf("this processor has neither AVX2 with FMA nor AVX-512: nothing to check\n");
        return 0;
    }

    Totals totals;
    totals.stats.resize(kernels.size());
    std::atomic<std::uint64_t> nodesDone{0};
    std::mutex mutex;
    std::vector<std::thread> workers;
    // Thread t uses seed·1000 + t, for example 1000 and 1001 for seed 1 with two threads, so
    // threads draw different steps.
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(
            [&, t] { Check(kernels, seed * 1000 + t, nodeTarget, nodesDone, mutex, totals); });
    for (std::thread& worker : workers)
        worker.join();

    std::printf("seed %" PRIu64 ": %" PRIu64 " random steps, %" PRIu64
                " outside the kernels' domain, %" PRIu64 " nodes checked per kernel\n",
                seed, totals.steps, totals.outsideDomain, totals.nodes);
    for (std::size_t k = 0; k < kernels.size(); ++k) {
        // Every kernel runs every step inside the domain, so the same node total divides each
        // kernel's counts.
        const double nodes = static_cast<double>(totals.nodes);
        std::printf("  %-6s scalar path %.2e of nodes, chain repairs %.2e of additions\n",
                    kernels[k].name, static_cast<double>(totals.stats[k].scalarNodes) / nodes,
                    static_cast<double>(totals.stats[k].chainRepairs) / nodes);
    }
    std::printf("%" PRIu64 " differing step sums\n", totals.differences);
    // Exits with 0 when all sums match, 1 on any difference, and 2 (above) for an unknown option.
    return totals.differences == 0 ? 0 : 1;
}
