// The whole road of a point to the screen: ResultChartSeries::Add for every
// point of a run, then the one paint after the run (the polyline's data in the
// plot library and its drawing), on Qt's offscreen platform.
//
//   first:  10^5 points, 200 K upwards in steps of 1 K, into an empty chart
//   second: the same temperatures again, into the chart holding the first
//
// The target: second costs at most twice first. The polyline is checked after
// each run: one point per added point, in temperature order.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "presentation/charts/ResultChart.h"
#include "presentation/charts/ResultChartSeries.h"

namespace {

constexpr int kPoints = 100000;

// Run 1 and its twin 0 have equal currents; run 2's lie 1e-12 A higher.
void AddRun(tsc::ResultChart& chart, int run) {
    for (int i = 0; i < kPoints; ++i)
        chart.Series(0)->Add(200.0 + i, (run == 2 ? 2e-12 : 1e-12) + i * 1e-20);
}

bool CurveInOrder(const tsc::ResultChart& chart, int runs) {
    const auto data = chart.Series(0)->Curve()->data();
    if (data->size() != kPoints * runs)
        return false;
    int k = 0;
    for (auto it = data->constBegin(); it != data->constEnd(); ++it, ++k) {
        if (it->key != 200.0 + k / runs)
            return false;
    }
    return true;
}

std::unique_ptr<tsc::ResultChart> NewChart() {
    auto chart = std::make_unique<tsc::ResultChart>();
    chart->resize(441, 417);
    return chart;
}

// The polyline's data brought up to date, and with `paint` drawn as well.
void Show(tsc::ResultChart& chart, bool paint) {
    if (paint)
        chart.replot();
    else
        chart.Series(0)->UpdateCurve(tsc::CurrentScale::Linear, 0);
}

void ChartFirst(benchmark::State& state) {
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = NewChart();
        state.ResumeTiming();
        AddRun(*chart, 1);
        Show(*chart, paint);
        state.PauseTiming();
        if (!CurveInOrder(*chart, 1))
            state.SkipWithError("wrong polyline");
        chart.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void ChartSecond(benchmark::State& state) {
    const bool paint = state.range(0) != 0;
    const int run = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = NewChart();
        AddRun(*chart, 1);
        chart->replot();
        state.ResumeTiming();
        AddRun(*chart, run);
        Show(*chart, paint);
        state.PauseTiming();
        if (!CurveInOrder(*chart, 2))
            state.SkipWithError("wrong polyline");
        chart.reset();  // not part of a run
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(ChartFirst)
    ->Name("Chart/first")
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ChartSecond)
    ->Name("Chart/second")
    ->ArgNames({"paint", "run"})
    ->ArgsProduct({{0, 1}, {0, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
