/*
 * Searches for starting values for a multi-peak fit and keeps the best attempt. FitCount fits K
 * peaks by running several jobs in parallel through BestOf: the first K candidates at scaled
 * energies, and nested starts grown from the K−1 fit. If the winner is too far above the noise or
 * has an unsound peak, it retries once with careful solving. Results are cached per K in
 * m_byCount. FitFrom and Polish each produce an Attempt, and Finish marks it sound only when
 * JudgePeaks finds no meaningless peak. DropUnsound removes flagged peaks and re-polishes until
 * all peaks pass.
 */
#include "FitSearch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "CurveNoise.h"
#include "PeakSoundness.h"

namespace tsc::analysis {

namespace {

// Energies of a start's peaks scaled, for the starts that try lower and higher ones.
std::vector<PeakGuess> ScaledEnergies(std::vector<PeakGuess> guesses, double factor,
                                      const ValueRange& range) {
    // Each energy is scaled and then clamped into the allowed range, so factors 0.7 and 1.5 may
    // leave an energy at a bound.
    for (PeakGuess& g : guesses)
        g.E_eV = std::clamp(g.E_eV * factor, range.low, range.high);
    return guesses;
}

// A sound attempt beats an unsound one whatever the costs; between equals, lower cost wins. Ties
// return false, so the earlier attempt is kept.
bool Better(const Attempt& a, const Attempt& b) {
    if (a.sound != b.sound)
        return a.sound;
    return a.cost < b.cost;
}

}  // namespace

// hardware_concurrency may return 0, hence the floor of 1. The caller's thread is one of the
// workers, so only workers−1 threads are created; with no jobs, none are created and work()
// returns at once.
void RunInParallel(const std::vector<std::function<void()>>& jobs) {
    const std::size_t workers =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs.size());
    std::mutex mutex;
    std::size_t next = 0;
    std::exception_ptr failure;
    auto work = [&] {
        for (;;) {
            std::size_t mine;
            {
                const std::lock_guard lock(mutex);
                // Once a job has thrown, no new job is taken, but jobs already running finish.
                if (next >= jobs.size() || failure)
                    return;
                mine = next++;
            }
            try {
                jobs[mine]();
            } catch (...) {
                const std::lock_guard lock(mutex);
                // Only the first exception is kept; it is rethrown after every thread has joined.
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

StartSearch::StartSearch(SearchContext context) : m_context(std::move(context)) {}

void StartSearch::CheckCancel() const {
    // Checked at the start of each fit and polish, so a cancel takes effect between attempts as
    // well as inside SolveCurve.
    if (m_context.cancel && m_context.cancel->load())
        throw FitCancelled();
}

std::vector<std::vector<PeakFlag>> StartSearch::Judge(const CurveParameters& parameters) const {
    const FitData& data = *m_context.data;
    SoundnessLimits limits;
    limits.firstT = data.T.front();
    limits.lastT = data.T.back();
    limits.top = *std::max_element(data.y.begin(), data.y.end());
    limits.noise = m_context.heightNoise;
    limits.energy_eV = m_context.solve.energy_eV;
    limits.frequency_per_s = m_context.solve.frequency_per_s;
    limits.fixE = m_context.solve.fixE;
    limits.fixV = m_context.solve.fixV;
    limits.fitOrder = m_context.solve.fitOrder;
    limits.fixB = m_context.solve.fixB;
    return JudgePeaks(parameters.peaks, data.context, limits);
}

bool StartSearch::Good(const Attempt& a) const {
    // cost is half the sum of squares (Polish uses the same 0.5 factor), so rms = sqrt(2·cost/n).
    // For example, cost 0.5 over 100 points gives rms 0.1, which passes when noise ≥ about 0.0667.
    const double rms = std::sqrt(2 * a.cost / static_cast<double>(m_context.data->T.size()));
    // The 1e-6 lets a fit pass on a noise-free curve where noise is 0.
    return rms <= 1.5 * m_context.noise + 1e-6;
}

// sound stays true only if no flag on any peak satisfies MeansNothing.
Attempt StartSearch::Finish(Attempt a) {
    a.sound = true;
    for (const std::vector<PeakFlag>& flags : Judge(a.parameters))
        for (PeakFlag f : flags)
            a.sound = a.sound && !MeansNothing(f);
    return a;
}

// A pass with each maximum held in place settles heights and widths, a pass
// with the maxima as parameters moves them, then E, V, N (and b) are free.
Attempt StartSearch::FitFrom(const std::vector<PeakGuess>& guesses, bool careful) {
    // Runs before any solving, so a cancelled search throws before spending iterations.
    CheckCancel();
    const FitData& data = *m_context.data;
    const BackgroundModel& background = *m_context.background;
    SolveSettings solve = m_context.solve;
    solve.careful = careful;
    Attempt a;
    a.parameters = StartingParameters(data, background, guesses, m_context.startingOrder);
    // The two placement passes run only when V is free. Holding maxima for 5 iterations, then
    // moving them for up to 50, prepares the parameters for the full solve. Iterations from all
    // passes are summed.
    if (!solve.fixV) {
        SolveSettings placed = solve;
        for (const PeakGuess& g : guesses)
            placed.maxima.push_back(g.Tm);
        placed.placement = PeakPlacement::HoldMaxima;
        placed.maxIterations = 5;
        a.iterations +=
            SolveCurve(data, background, placed, a.parameters, m_context.cancel).iterations;
        placed.placement = PeakPlacement::ByMaxima;
        placed.maxIterations = 50;
        a.iterations +=
            SolveCurve(data, background, placed, a.parameters, m_context.cancel).iterations;
    }
    const SolveOutcome full = SolveCurve(data, background, solve, a.parameters, m_context.cancel);
    a.cost = full.cost;
    a.converged = full.converged;
    a.iterations += full.iterations;
    return Finish(std::move(a));
}

// maxIterations caps only this solve; the other solve settings come from the context unchanged.
Attempt StartSearch::Polish(CurveParameters parameters, int maxIterations) {
    CheckCancel();
    // With no peaks and no background parameters there is nothing to solve. The cost is computed
    // directly and counted as converged and sound.
    if (parameters.peaks.empty() && m_context.background->parameterCount() == 0) {
        // Nothing left to adjust: the curve against zero.
        Attempt a;
        a.parameters = std::move(parameters);
        a.cost = 0.5 * ResidualSumOfSquares(*m_context.data, *m_context.background, a.parameters);
        a.converged = true;
        a.sound = true;
        return a;
    }
    SolveSettings solve = m_context.solve;
    solve.maxIterations = maxIterations;
    Attempt a;
    a.parameters = std::move(parameters);
    const SolveOutcome o =
        SolveCurve(*m_context.data, *m_context.background, solve, a.parameters, m_context.cancel);
    a.cost = o.cost;
    a.converged = o.converged;
    a.iterations = o.iterations;
    return Finish(std::move(a));
}

// Each job writes its own slot in results, so the winner does not depend on thread timing. Ties go
// to the earlier job. jobs must not be empty. Progress reports are serialised by the mutex, so
// begun counts 1, 2, … across threads.
Attempt StartSearch::BestOf(std::vector<std::function<Attempt()>> jobs, int K) {
    std::vector<Attempt> results(jobs.size());
    std::vector<std::function<void()>> work;
    std::mutex mutex;
    int begun = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        work.push_back([&, i] {
            if (m_context.progress) {
                const std::lock_guard lock(mutex);
                (*m_context.progress)(
                    {FitProgress::Step::Starts, K, ++begun, static_cast<int>(jobs.size())});
            }
            results[i] = jobs[i]();
        });
    // The lambdas capture locals by reference; this is valid because RunInParallel joins every
    // thread before returning.
    RunInParallel(work);
    Attempt best = std::move(results.front());
    for (std::size_t i = 1; i < results.size(); ++i)
        if (Better(results[i], best))
            best = std::move(results[i]);
    return best;
}

std::vector<PeakGuess> StartSearch::PlacesOf(const CurveParameters& parameters) const {
    const FitData& data = *m_context.data;
    std::vector<PeakGuess> g;
    for (const PeakParameters& p : parameters.peaks) {
        // The maximum is clamped into the measured T span, so a refit starts from a temperature
        // inside the data.
        const double Tm =
            std::clamp(FindPeakMaximum(p, data.context).Tm, data.T.front(), data.T.back());
        g.push_back({Tm, p.E_eV});
    }
    return g;
}

// The fit of one peak fewer with a small peak added where its residuals show
// the strongest positive run, and at the second strongest: each starts at
// about the fewer peaks' residual, so the solve can only improve on it.
std::vector<CurveParameters> StartSearch::NestedStarts(const Attempt& fewer) const {
    const FitData& data = *m_context.data;
    const BackgroundModel& background = *m_context.background;
    const std::vector<double> f = ModelCurve(data, background, fewer.parameters);
    std::vector<double> r(f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        r[i] = (data.y[i] - f[i]) * (data.w.empty() ? 1.0 : data.w[i]);
    // Noise is floored at 1e-12 so the run threshold is never zero.
    const std::vector<ResidualRun> runs = PositiveRuns(r, std::max(m_context.noise, 1e-12));
    // meanE stays 0 when the fewer-peak fit has no peaks, and E then falls back to 1 eV.
    double meanE = 0;
    for (const PeakParameters& p : fewer.parameters.peaks)
        meanE += p.E_eV / static_cast<double>(fewer.parameters.peaks.size());
    std::vector<CurveParameters> starts;
    for (std::size_t k = 0; k < runs.size() && k < 2; ++k) {
        const std::size_t at = runs[k].peakIndex;
        const double Tm = data.T[at];
        // The nearest candidate knows the width there; else the others' mean.
        double E = meanE > 0 ? meanE : 1;
        double distance = std::numeric_limits<double>::infinity();
        for (const PeakCandidate& c : m_context.candidates.candidates)
            if (std::fabs(c.Tm - Tm) < distance && std::fabs(c.Tm - Tm) < 0.05 * Tm) {
                distance = std::fabs(c.Tm - Tm);
                E = c.E_eV;
            }
        E = std::clamp(E, m_context.solve.energy_eV.low, m_context.solve.energy_eV.high);
        CurveParameters start = fewer.parameters;
        // Shaped and placed like a fresh guess; its height that of the residual.
        const CurveParameters one = StartingParameters(
            data, BackgroundModel(BackgroundKind::None, data.T.front(), data.T.back()), {{Tm, E}},
            m_context.startingOrder);
        PeakParameters added = one.peaks.front();
        // The height is floored at 1e-3, so a residual at or below zero still gives a positive
        // ratio for the logarithm.
        const double height = std::max(data.y[at] - f[at], 1e-3);
        const double top = EvaluatePeak(added, data.context, Tm).value;
        // log10N moves by log10(height/top): a peak topping at 4 with a residual of 1 loses about
        // 0.60. A zero or non-finite top leaves N unchanged.
        if (top > 0 && std::isfinite(top))
            added.log10N += std::log10(height / top);
        start.peaks.push_back(added);
        starts.push_back(std::move(start));
    }
    return starts;
}

// The cache is used only when no fewer-peak fit is supplied; a call with one always recomputes.
Attempt StartSearch::FitCount(int K, const Attempt* fewer) {
    if (auto it = m_byCount.find(K); it != m_byCount.end() && !fewer)
        return it->second;
    std::vector<PeakGuess> guesses;
    for (const PeakCandidate& c : m_context.candidates.candidates)
        if (static_cast<int>(guesses.size()) < K)
            guesses.push_back({c.Tm, c.E_eV});
    // enough is false when there are fewer than K candidates.
    const bool enough = static_cast<int>(guesses.size()) == K;

    Attempt seed;
    // Without enough candidates, the K−1 fit is taken (recursively, cached) to seed nested starts.
    if (!fewer && K > 1 && !enough) {
        seed = FitCount(K - 1);
        fewer = &seed;
    }
    std::vector<std::function<Attempt()>> jobs;
    if (enough) {
        const ValueRange& range = m_context.solve.energy_eV;
        for (double factor : {1.0, 0.7, 1.5})
            jobs.push_back(
                [this, g = ScaledEnergies(guesses, factor, range)] { return FitFrom(g, false); });
    }
    // Nested starts apply only when the seed has exactly K−1 peaks. Each start gets two jobs: a
    // polish from it as is, and a fresh fit from its peak maxima.
    if (fewer && fewer->peakCount() == K - 1) {
        for (CurveParameters& start : NestedStarts(*fewer)) {
            jobs.push_back([this, start] { return Polish(start); });
            std::vector<PeakGuess> places = PlacesOf(start);
            jobs.push_back([this, places] { return FitFrom(places, false); });
        }
    }
    // Reached when K exceeds the candidates and no nested start exists, for example K = 1 with no
    // candidates.
    if (jobs.empty()) {
        // One peak with nothing to go on: at the curve's top, with 1 eV.
        const FitData& data = *m_context.data;
        const auto top = std::max_element(data.y.begin(), data.y.end());
        const PeakGuess g{
            data.T[static_cast<std::size_t>(top - data.y.begin())],
            std::clamp(1.0, m_context.solve.energy_eV.low, m_context.solve.energy_eV.high)};
        jobs.push_back([this, g] { return FitFrom({g}, false); });
    }
    Attempt best = BestOf(std::move(jobs), K);
    // The careful retry restarts from the best attempt's maxima and replaces it only if Better
    // says so.
    if (!Good(best) || !best.sound) {
        // The hard cases get the line search along the projected step.
        std::vector<PeakGuess> places = PlacesOf(best.parameters);
        Attempt careful = BestOf({[this, places] { return FitFrom(places, true); }}, K);
        if (Better(careful, best))
            best = std::move(careful);
    }
    // The stored result also covers calls made with fewer, so a later plain call for K returns it.
    m_byCount[K] = best;
    return best;
}

Attempt StartSearch::FitStarts(const std::vector<PeakStart>& starts) {
    std::vector<PeakGuess> guesses;
    for (const PeakStart& s : starts) {
        double E = s.E_eV;
        // E of 0 asks for the nearest candidate's energy, at any distance, or 1 eV when there are
        // no candidates.
        if (E == 0) {
            E = 1;
            double distance = std::numeric_limits<double>::infinity();
            for (const PeakCandidate& c : m_context.candidates.candidates)
                if (std::fabs(c.Tm - s.Tm_K) < distance) {
                    distance = std::fabs(c.Tm - s.Tm_K);
                    E = c.E_eV;
                }
        }
        guesses.push_back(
            {s.Tm_K, std::clamp(E, m_context.solve.energy_eV.low, m_context.solve.energy_eV.high)});
    }
    // The same guesses are fitted without and with careful solving, and BestOf keeps the better
    // attempt.
    std::vector<std::function<Attempt()>> jobs{[this, guesses] { return FitFrom(guesses, false); },
                                               [this, guesses] { return FitFrom(guesses, true); }};
    return BestOf(std::move(jobs), static_cast<int>(starts.size()));
}

// Each round drops every peak with a MeansNothing flag and records a warning with its first such
// flag and its Tm, then re-polishes. The loop ends when a round drops nothing; this always
// happens, at the latest once no peaks are left.
Attempt StartSearch::DropUnsound(Attempt attempt, std::vector<FitWarning>& dropped) {
    for (;;) {
        const std::vector<std::vector<PeakFlag>> flags = Judge(attempt.parameters);
        std::vector<PeakParameters> kept;
        for (std::size_t k = 0; k < flags.size(); ++k) {
            const auto reason = std::find_if(flags[k].begin(), flags[k].end(), MeansNothing);
            if (reason == flags[k].end()) {
                kept.push_back(attempt.parameters.peaks[k]);
                continue;
            }
            FitWarning w;
            w.kind = FitWarning::Kind::PeakDropped;
            w.flag = *reason;
            w.Tm_K = FindPeakMaximum(attempt.parameters.peaks[k], m_context.data->context).Tm;
            dropped.push_back(w);
        }
        if (kept.size() == attempt.parameters.peaks.size())
            return attempt;
        CurveParameters fewer = attempt.parameters;
        fewer.peaks = std::move(kept);
        const int iterations = attempt.iterations;
        attempt = Polish(std::move(fewer));
        // Iterations accumulate across rounds, so the total covers the original fit and every
        // re-polish.
        attempt.iterations += iterations;
    }
}

}  // namespace tsc::analysis
