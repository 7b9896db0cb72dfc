// The chart's series under a second run over the temperatures of the first:
// each of its points goes among the first run's, after its twin.
//
//   first:  10^5 points, 200 K upwards in steps of 1 K, into an empty series
//   second: the same temperatures again, into the series holding the first
//
// ResultSeries (search from the last place, gap buffer) side by side with the scan back over
// plain vectors that it replaced. The target: second costs at most twice first.
// Every benchmark checks the order it built; a wrong order ends it with an
// error. Fixed values: nothing random, nothing to seed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "presentation/listing/ResultSeries.h"

namespace {

constexpr int kPoints = 100000;

double Temperature(int i) {
    return 200.0 + i;
}
double Current(int run, int i) {
    return run * 1e-12 + i * 1e-20;
}

// The former series: four vectors, a scan back from the end and a shift of
// everything behind the place, per point.
class ScanBackSeries {
public:
    std::size_t Add(double x, double y, std::string label = {},
                    std::uint32_t colour = tsc::kSeriesColour) {
        std::size_t index = m_x.size();
        if (!m_x.empty() && !(m_x.back() <= x)) {
            while (index > 0 && m_x[index - 1] > x)
                --index;
        }
        const auto at = static_cast<std::ptrdiff_t>(index);
        m_x.insert(std::next(m_x.begin(), at), x);
        m_y.insert(std::next(m_y.begin(), at), y);
        m_labels.insert(std::next(m_labels.begin(), at), std::move(label));
        m_colours.insert(std::next(m_colours.begin(), at), colour);
        return index;
    }
    std::size_t Count() const { return m_x.size(); }
    double X(std::size_t i) const { return m_x[i]; }
    double Y(std::size_t i) const { return m_y[i]; }

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<std::string> m_labels;
    std::vector<std::uint32_t> m_colours;
};

template <class Series>
void AddRun(Series& series, int run) {
    for (int i = 0; i < kPoints; ++i)
        benchmark::DoNotOptimize(series.Add(Temperature(i), Current(run, i)));
}

// Each temperature holds the runs' points in run order, 1 up to `runs`.
template <class Series>
bool InRunOrder(const Series& series, int runs) {
    if (series.Count() != static_cast<std::size_t>(kPoints) * runs)
        return false;
    for (std::size_t k = 0; k < series.Count(); ++k) {
        const int i = static_cast<int>(k / runs);
        const int run = static_cast<int>(k % runs) + 1;
        if (series.X(k) != Temperature(i) || series.Y(k) != Current(run, i))
            return false;
    }
    return true;
}

template <class Series>
void First(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto series = std::make_unique<Series>();
        state.ResumeTiming();
        AddRun(*series, 1);
        state.PauseTiming();
        if (!InRunOrder(*series, 1))
            state.SkipWithError("wrong order");
        series.reset();  // not part of a run
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

template <class Series>
void Second(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto series = std::make_unique<Series>();
        AddRun(*series, 1);
        state.ResumeTiming();
        AddRun(*series, 2);
        state.PauseTiming();
        if (!InRunOrder(*series, 2))
            state.SkipWithError("wrong order");
        series.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(First<tsc::ResultSeries>)->Name("Series/gap_buffer/first")->Unit(benchmark::kMillisecond);
BENCHMARK(Second<tsc::ResultSeries>)
    ->Name("Series/gap_buffer/second")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(First<ScanBackSeries>)->Name("Series/scan_back/first")->Unit(benchmark::kMillisecond);
// Over ten seconds per iteration (the quadratic cost this replaced): two suffice.
BENCHMARK(Second<ScanBackSeries>)
    ->Name("Series/scan_back/second")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

}  // namespace

BENCHMARK_MAIN();
