/*
 * Finds the best parameters for a number of peaks by running several starting guesses in parallel
 * and keeping the best Attempt: a sound attempt always beats an unsound one, and otherwise the
 * lower cost wins. FitCount builds the jobs for a count K from the curve's candidates (at their
 * energies and scaled), from peaks spread over the area, and from starts nested on the fit of K −
 * 1 peaks. When these stay unsound or poor, it falls back to recursion and careful stepping, and
 * it caches each count's result in m_byCount. FitStarts fits given starts, and DropUnsound removes
 * meaningless peaks one at a time, polishing after each removal. FitFrom and Polish both end in
 * Finish, which sets sound from the peaks' flags.
 */
#include "analysis/fitting/FitSearch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "analysis/features/CurveNoise.h"
#include "analysis/fitting/PeakSoundness.h"

namespace tsc::analysis {

namespace {

// Energies of a start's peaks scaled, for the starts that try lower and higher ones.
std::vector<PeakGuess> ScaledEnergies(std::vector<PeakGuess> guesses, double factor,
                                      const ValueRange& range) {
    // The factor is applied and the result clamped into the range. For example, E = 0.8 eV × 1.5 =
    // 1.2 eV becomes 1.0 eV if the range ends there.
    for (PeakGuess& g : guesses)
        g.E_eV = std::clamp(g.E_eV * factor, range.low, range.high);
    return guesses;
}

// K peaks of a typical trap's frequency (1e12 s⁻¹, or the middle of the allowed
// range) at the places that cut the curve's area into K equal parts: a start
// that fills a broad feature with narrow peaks, where the curve shows no
// shoulders to start from.
std::vector<PeakGuess> SpreadGuesses(const FitData& data, int K, const ValueRange& energy,
                                     const ValueRange& frequency) {
    // 12 is used when it lies within the log10 range, otherwise the range's midpoint. The default
    // 1e3–1e25 gives 12; a range of 1e14–1e20 gives 17.
    const double log10V =
        std::clamp(12.0, std::log10(frequency.low), std::log10(frequency.high)) == 12.0
            ? 12.0
            : 0.5 * (std::log10(frequency.low) + std::log10(frequency.high));
    // A cumulative trapezoid area with negative y counted as 0, so the area never decreases and
    // lower_bound can search it.
    std::vector<double> area(data.T.size(), 0.0);
    for (std::size_t i = 1; i < data.T.size(); ++i)
        area[i] = area[i - 1] + 0.5 * (std::max(data.y[i], 0.0) + std::max(data.y[i - 1], 0.0)) *
                                    (data.T[i] - data.T[i - 1]);
    std::vector<PeakGuess> guesses;
    for (int k = 0; k < K; ++k) {
        // Targets sit at the middle of each K-th of the area: K = 2 gives 25 % and 75 %. The min
        // keeps the index on the curve if rounding puts the target past the last point.
        const double target = area.back() * (k + 0.5) / K;
        const auto at = std::lower_bound(area.begin(), area.end(), target);
        const double Tm = data.T[std::min<std::size_t>(at - area.begin(), data.T.size() - 1)];
        guesses.push_back(
            {Tm, std::clamp(EnergyForFrequency(log10V, Tm, data.context.heatingRate_K_per_s),
                            energy.low, energy.high)});
    }
    return guesses;
}

}  // namespace

// Soundness decides before cost, and the comparison is strict, so equal attempts leave the one
// already held.
bool Better(const Attempt& a, const Attempt& b) {
    if (a.sound != b.sound)
        return a.sound;
    return a.cost < b.cost;
}

// hardware_concurrency may return 0, so at least one worker is used, and never more workers than
// jobs. The caller's thread is one of them. Jobs are taken in index order under the mutex. After
// the first exception no new job begins, running jobs finish, and that first exception is rethrown
// once every thread has joined.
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
                if (next >= jobs.size() || failure)
                    return;
                mine = next++;
            }
            try {
                jobs[mine]();
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back(work);
    // The calling thread works too, so a single job runs without starting a thread.
    work();
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

StartSearch::StartSearch(SearchContext context) : m_context(std::move(context)) {}

void StartSearch::CheckCancel() const {
    if (m_context.cancel && m_context.cancel->load())
        throw FitCancelled();
}

std::vector<std::vector<PeakFlag>> StartSearch::Judge(const CurveParameters& parameters) const {
    const FitData& data = *m_context.data;
    return JudgePeaks(parameters.peaks, data.context,
                      LimitsOf(data, m_context.heightNoise, m_context.solve));
}

// Cost is half the residual sum of squares (as Polish computes it), so sqrt(2·cost/n) is the rms
// residual. For example, n = 100 and cost = 0.02 give rms 0.02, which is good when noise ≥ about
// 0.0133. The 1e-6 lets exact fits pass with zero noise.
bool StartSearch::Good(const Attempt& a) const {
    const double rms = std::sqrt(2 * a.cost / static_cast<double>(m_context.data->T.size()));
    return rms <= 1.5 * m_context.noise + 1e-6;
}

// Judge's flags plus EnergyUndetermined, which needs an error estimate; this is skipped when E is
// fixed or there are no peaks.
std::vector<std::vector<PeakFlag>> StartSearch::Flags(CurveParameters& parameters) const {
    std::vector<std::vector<PeakFlag>> flags = Judge(parameters);
    if (m_context.solve.fixE || parameters.peaks.empty())
        return flags;
    const ParameterErrors errors =
        EstimateErrors(*m_context.data, *m_context.background, m_context.solve, parameters);
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (EnergyUndetermined(parameters.peaks[k].E_eV, errors.peaks[k][0]))
            flags[k].push_back(PeakFlag::EnergyUndetermined);
    return flags;
}

// An attempt is sound only if none of its peaks carries a flag that MeansNothing.
Attempt StartSearch::Finish(Attempt a) {
    a.sound = true;
    for (const std::vector<PeakFlag>& flags : Flags(a.parameters))
        for (PeakFlag f : flags)
            a.sound = a.sound && !MeansNothing(f);
    return a;
}

// A pass with each maximum held in place settles heights and widths, a pass
// with the maxima as parameters moves them, then E, V, N (and b) are free.
Attempt StartSearch::FitFrom(const std::vector<PeakGuess>& guesses, Stepping stepping) {
    CheckCancel();
    const FitData& data = *m_context.data;
    const BackgroundModel& background = *m_context.background;
    SolveSettings solve = m_context.solve;
    // Careful stepping turns on the line search that step 3 of FitCount relies on.
    solve.careful = stepping == Stepping::Careful;
    Attempt a;
    a.parameters = StartingParameters(data, background, guesses, m_context.startingOrder,
                                      m_context.startingWidth);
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

// The cost here uses the same half-sum-of-squares convention as the solver, so Better can compare
// this attempt with solved ones.
Attempt StartSearch::Polish(CurveParameters parameters, int maxIterations) {
    CheckCancel();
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

// Each job writes only its own slot in results. The progress callback is called under the mutex,
// counting begun jobs from 1 to the job count. The best is picked in index order, so of equal
// attempts the earliest job wins.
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
    RunInParallel(work);
    Attempt best = std::move(results.front());
    for (std::size_t i = 1; i < results.size(); ++i)
        if (Better(results[i], best))
            best = std::move(results[i]);
    return best;
}

// Maxima are clamped into the measured range, where starts must lie.
std::vector<PeakGuess> StartSearch::PlacesOf(const CurveParameters& parameters) const {
    const FitData& data = *m_context.data;
    std::vector<PeakGuess> g;
    for (const PeakParameters& p : parameters.peaks) {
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
    const std::vector<ResidualRun> runs = PositiveRuns(r, std::max(m_context.noise, 1e-12));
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
            m_context.startingOrder, m_context.startingWidth);
        PeakParameters added = one.peaks.front();
        // The residual at the run's peak, at least 1e-3 in the fit's scale. log10N is shifted so
        // that the added peak's value at Tm equals it: a top of 0.2 and a height of 0.05 lower
        // log10N by log10(4) ≈ 0.60.
        const double height = std::max(data.y[at] - f[at], 1e-3);
        const double top = EvaluatePeak(added, data.context, Tm).value;
        if (top > 0 && std::isfinite(top))
            added.log10N += std::log10(height / top);
        start.peaks.push_back(added);
        starts.push_back(std::move(start));
    }
    return starts;
}

// The cache is read and written only when the count is fitted alone; a nested call always refits.
Attempt StartSearch::FitCount(int K, const Attempt* fewer) {
    if (auto it = m_byCount.find(K); it != m_byCount.end() && !fewer)
        return it->second;
    std::vector<PeakGuess> guesses;
    for (const PeakCandidate& c : m_context.candidates.candidates)
        if (static_cast<int>(guesses.size()) < K)
            guesses.push_back({c.Tm, c.E_eV});
    // The candidates give a start only when there are at least K of them; the first K are taken,
    // in the order the candidates list holds them.
    const bool enough = static_cast<int>(guesses.size()) == K;
    const ValueRange& range = m_context.solve.energy_eV;
    auto spread = [this, K] {
        return FitFrom(SpreadGuesses(*m_context.data, K, m_context.solve.energy_eV,
                                     m_context.solve.frequency_per_s),
                       Stepping::Plain);
    };
    auto nested = [this](const Attempt& from, std::vector<std::function<Attempt()>>& jobs) {
        for (CurveParameters& start : NestedStarts(from))
            jobs.push_back([this, start] { return Polish(start); });
    };

    // 1. Inside the count's search (one fewer given): the fit of one fewer
    //    plus one where it falls short, the curve's own candidates, and, if
    //    the fewer peaks were unsound, narrow peaks spread over the curve.
    //    Alone: the candidates with their energies, lower and higher ones,
    //    and the spread peaks.
    std::vector<std::function<Attempt()>> jobs;
    // A fewer attempt with any other count is ignored, and the count is fitted as if alone.
    if (fewer && fewer->peakCount() == K - 1) {
        nested(*fewer, jobs);
        if (enough)
            jobs.push_back([this, guesses] { return FitFrom(guesses, Stepping::Plain); });
        if (!fewer->sound)
            jobs.push_back(spread);
    } else {
        if (enough)
            for (double factor : {1.0, 0.7, 1.5})
                jobs.push_back([this, g = ScaledEnergies(guesses, factor, range)] {
                    return FitFrom(g, Stepping::Plain);
                });
        jobs.push_back(spread);
    }
    Attempt best = BestOf(std::move(jobs), K);
    // 2. Alone and still unsound or poor: from the fit of one fewer, which
    //    nests down to one peak.
    if (!fewer && K > 1 && (!best.sound || !Good(best))) {
        // This recursion fits K − 1 alone, which may itself recurse down to one peak; the cache
        // keeps each count from being fitted twice.
        const Attempt seed = FitCount(K - 1);
        std::vector<std::function<Attempt()>> more;
        nested(seed, more);
        if (!more.empty()) {
            Attempt fromFewer = BestOf(std::move(more), K);
            if (Better(fromFewer, best))
                best = std::move(fromFewer);
        }
    }
    // 3. Alone and still unsound: the line search along the projected step
    //    rescues some hard starts.
    if (!fewer && !best.sound) {
        // The careful pass starts from the maxima of the best attempt so far.
        std::vector<PeakGuess> places = PlacesOf(best.parameters);
        Attempt careful =
            BestOf({[this, places] { return FitFrom(places, Stepping::Careful); }}, K);
        if (Better(careful, best))
            best = std::move(careful);
    }
    if (!fewer)
        m_byCount[K] = best;
    return best;
}

Attempt StartSearch::FitStarts(const std::vector<PeakStart>& starts) {
    std::vector<PeakGuess> guesses;
    for (const PeakStart& s : starts) {
        double E = s.E_eV;
        // An E of 0 takes the energy of the nearest candidate, however far away, or 1 eV when
        // there is none; the value is then clamped into the range.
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
    // Both steppings run from the same guesses, and BestOf keeps the better.
    std::vector<std::function<Attempt()>> jobs{
        [this, guesses] { return FitFrom(guesses, Stepping::Plain); },
        [this, guesses] { return FitFrom(guesses, Stepping::Careful); }};
    return BestOf(std::move(jobs), static_cast<int>(starts.size()));
}

Attempt StartSearch::DropUnsound(Attempt attempt, std::vector<FitWarning>& dropped) {
    // One peak at a time, the worst first: without it its neighbours may
    // become sound again.
    for (;;) {
        const std::vector<std::vector<PeakFlag>> flags = Flags(attempt.parameters);
        // worstSeverity starts at 0, so only flags of positive Severity cause a drop. Among equal
        // severities the first peak found is kept, since the test is strict.
        int worst = -1, worstSeverity = 0;
        PeakFlag reason = PeakFlag::NegligibleHeight;
        for (std::size_t k = 0; k < flags.size(); ++k)
            for (PeakFlag f : flags[k])
                if (MeansNothing(f) && Severity(f) > worstSeverity) {
                    worst = static_cast<int>(k);
                    worstSeverity = Severity(f);
                    reason = f;
                }
        if (worst < 0)
            return attempt;
        FitWarning w;
        w.kind = FitWarning::Kind::PeakDropped;
        w.flag = reason;
        // Tm is taken before the peak is erased from the parameters.
        w.Tm_K = FindPeakMaximum(attempt.parameters.peaks[worst], m_context.data->context).Tm;
        dropped.push_back(w);
        CurveParameters fewer = attempt.parameters;
        fewer.peaks.erase(fewer.peaks.begin() + worst);
        // Polish starts a fresh count of iterations, so the earlier total is added back after it.
        const int iterations = attempt.iterations;
        attempt = Polish(std::move(fewer));
        attempt.iterations += iterations;
    }
}

}  // namespace tsc::analysis
