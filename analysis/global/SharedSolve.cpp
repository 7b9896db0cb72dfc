/*
 * Runs the shared least-squares fit and then cleans it up. Each start is first settled with E, V
 * and b held and then solved with everything free, and the lowest cost is kept. Next, the peak
 * that means nothing on every curve is dropped and the rest re-solved, repeating until none is
 * left to drop. The peaks are finally reordered by their maxima on the first curve.
 * SharedSolution.solve holds the settings used both for solving and for judging the peaks.
 */
#include "analysis/global/SharedSolve.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "analysis/fitting/FitLimits.h"
#include "analysis/fitting/FitSetup.h"
#include "analysis/global/SharedPeakJudgement.h"
#include "analysis/global/SharedStarts.h"

namespace tsc::analysis {

namespace {

// The shared solve starts next to its end; it may still need to creep.
constexpr int kFinalIterations = 1000;
// The curves' own heights and backgrounds settle to the shared starts first.
constexpr int kSettleIterations = 100;

}  // namespace

SharedSolution SolveFromEachStart(const std::vector<GlobalCurveData>& curves,
                                  const FitSettings& common,
                                  std::vector<std::vector<PeakParameters>> starts,
                                  const std::atomic<bool>* cancel) {
    SharedSolution best;
    best.solve = SolveSettingsFor(common);
    best.solve.maxIterations = kFinalIterations;
    SolveSettings settle = best.solve;
    settle.maxIterations = kSettleIterations;
    // Combined with the empty-peaks test below, the first start is always taken, even if its cost
    // is infinite or NaN; later starts must beat it strictly.
    best.outcome.cost = std::numeric_limits<double>::infinity();
    for (std::vector<PeakParameters>& start : starts) {
        GlobalParameters q;
        q.peaks = std::move(start);
        // Fills each curve's log10 N and background for these shapes, which SolveTogether needs
        // before it can run.
        CurveStarts(curves, StartingOrder(common.order), q);
        // Only the iteration count is kept from the settling pass; q carries the settled heights
        // and backgrounds into the free solve.
        best.iterations += SolveTogether(curves, settle, SharedValues::Held, q, cancel).iterations;
        const SolveOutcome solved =
            SolveTogether(curves, best.solve, SharedValues::Free, q, cancel);
        best.iterations += solved.iterations;
        if (best.parameters.peaks.empty() || solved.cost < best.outcome.cost) {
            best.parameters = std::move(q);
            best.outcome = solved;
        }
    }
    // With no starts, the result has no peaks, an infinite cost and zero iterations.
    return best;
}

void DropPeaksThatMeanNothing(const std::vector<GlobalCurveData>& curves, SharedSolution& s,
                              std::vector<FitWarning>& warnings, const std::atomic<bool>* cancel) {
    GlobalParameters& p = s.parameters;
    // Errors are recomputed after each drop, because the judgement's E check reads them.
    GlobalErrors errors = EstimateGlobalErrors(curves, s.solve, p);
    for (;;) {
        const std::vector<PeakJudgement> judged = JudgeSharedPeaks(curves, s.solve, p, errors);
        const std::size_t worst = MostDoubtful(judged);
        // The last peak is never dropped, even when it means nothing.
        if (worst == judged.size() || p.peaks.size() == 1)
            break;
        FitWarning dropped;
        dropped.kind = FitWarning::Kind::PeakDropped;
        dropped.flag = judged[worst].worst;
        dropped.curves = CurvesWith(judged[worst], dropped.flag);
        // The maximum is read before RemovePeak, while `worst` still indexes the dropped peak.
        dropped.Tm_K = FindPeakMaximum(p.CurveOf(0).peaks[worst], curves[0].data->context).Tm;
        warnings.push_back(dropped);
        p.RemovePeak(worst);
        // The remaining peaks are solved again from where they stand, and outcome is replaced by
        // this solve.
        s.outcome = SolveTogether(curves, s.solve, SharedValues::Free, p, cancel);
        s.iterations += s.outcome.iterations;
        errors = EstimateGlobalErrors(curves, s.solve, p);
    }
}

void SortByFirstMaximum(const PeakContext& first, GlobalParameters& p) {
    std::vector<std::size_t> order(p.peaks.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> Tm;
    for (const PeakParameters& peak : p.peaks)
        Tm.push_back(FindPeakMaximum(peak, first).Tm);
    // stable_sort keeps peaks with equal maxima in their current order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return Tm[a] < Tm[b]; });
    // Copying p first keeps the backgrounds, which are per curve and need no reordering.
    GlobalParameters sorted = p;
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted.peaks[k] = p.peaks[order[k]];
        // Each curve's heights move with their peak, so log10N[c][k] still belongs to peaks[k].
        for (std::size_t c = 0; c < p.log10N.size(); ++c)
            sorted.log10N[c][k] = p.log10N[c][order[k]];
    }
    p = std::move(sorted);
}

}  // namespace tsc::analysis
