#include "analysis/fitting/Fit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>

#include "analysis/features/CurveNoise.h"
#include "analysis/features/PeakFinder.h"
#include "analysis/fitting/FitAssembly.h"
#include "analysis/fitting/FitRequest.h"
#include "analysis/fitting/FitSetup.h"
#include "analysis/fitting/PeakCountChoice.h"

namespace tsc::analysis {

namespace {

// Curves longer than this are searched on averages of neighbouring points (a
// few thousand points carry every feature a peak can have) and only the last
// solve, the errors and the figures use every point: the cost grows linearly.
constexpr std::size_t kSearchPoints = 600;
constexpr std::size_t kSearchBins = 500;
// The last solve starts next to its end; it may still need to creep.
constexpr int kFinalIterations = 1000;

// Means of consecutive points, for the search on long curves. The first and
// last temperatures stay, so that the peaks' integral starts where the curve's does.
FitData Averaged(const FitData& full) {
    const std::size_t n = full.T.size();
    const std::size_t width = (n + kSearchBins - 1) / kSearchBins;
    FitData data;
    data.context = full.context;
    for (std::size_t i = 0; i < n; i += width) {
        const std::size_t end = std::min(n, i + width);
        double T = 0, y = 0, w = 0;
        for (std::size_t j = i; j < end; ++j) {
            T += full.T[j];
            y += full.y[j];
            w += full.w.empty() ? 0 : full.w[j];
        }
        const double count = static_cast<double>(end - i);
        data.T.push_back(i == 0 ? full.T.front() : T / count);
        data.y.push_back(y / count);
        if (!full.w.empty())
            data.w.push_back(w / count);
    }
    data.T.back() = std::max(data.T.back(), full.T.back());
    return data;
}

// The order a search fits: the one asked for, or the first order, whose fits
// choose the general order's count and seed its starts.
enum class SearchOrder { AsAsked, FirstOrder };

// One background's best fit and what was dropped on the way.
struct BackgroundFit {
    BackgroundKind kind = BackgroundKind::None;
    std::optional<BackgroundModel> model;
    Attempt best;
    std::vector<FitWarning> warnings;
    double criterion = 0;
    bool structureLeft = false;
    // General order: the first-order fit of the same peaks with this
    // background, which the general result must not end above.
    std::optional<Attempt> firstOrder;
};

class CurveFitter {
public:
    CurveFitter(const FitSettings& settings, const FitData& data, const PeakSearch& candidates,
                double noise, double heightNoise, const std::atomic<bool>* cancel,
                const ProgressReport* progress)
        : m_settings(settings),
          m_data(data),
          m_candidates(candidates),
          m_noise(noise),
          m_heightNoise(heightNoise),
          m_cancel(cancel),
          m_progress(progress) {}

    SearchContext Context(const BackgroundModel& background, SearchOrder order) const {
        SearchContext c;
        c.data = &m_data;
        c.background = &background;
        c.solve = SolveSettingsFor(m_settings);
        c.startingOrder = StartingOrder(m_settings.order);
        c.startingWidth =
            m_settings.distribution == PeakDistribution::Gaussian ? kStartingWidth_eV : 0;
        if (order == SearchOrder::FirstOrder) {
            c.solve.fitOrder = false;
            c.solve.fixB = false;
            c.startingOrder = 1;
        }
        c.noise = m_noise;
        c.heightNoise = m_heightNoise;
        c.candidates = m_candidates;
        c.cancel = m_cancel;
        c.progress = m_progress;
        return c;
    }

    BackgroundFit Fit(BackgroundKind kind) {
        BackgroundFit fit;
        fit.kind = kind;
        fit.model.emplace(kind, m_data.T.front(), m_data.T.back());
        const BackgroundModel& background = *fit.model;
        StartSearch search(Context(background, SearchOrder::AsAsked));
        const int minimum = m_settings.starts.empty() ? m_settings.peakCount.value_or(1)
                                                      : static_cast<int>(m_settings.starts.size());
        CheckEnoughPoints(m_data.T.size(), m_settings, minimum, background.parameterCount());

        if (!m_settings.starts.empty()) {
            fit.best = search.FitStarts(m_settings.starts);
        } else if (m_settings.order == PeakOrder::General) {
            fit.best = GeneralOrder(background, search, fit.warnings, fit.firstOrder);
        } else if (m_settings.peakCount) {
            fit.best = KeepSound(search, search.FitCount(*m_settings.peakCount), fit.warnings);
        } else {
            fit.best = ChoosePeakCount(search, kMostPeaks);
        }
        if (m_settings.peakCount && m_settings.starts.empty() &&
            fit.best.peakCount() < *m_settings.peakCount) {
            FitWarning w;
            w.kind = FitWarning::Kind::FewerPeaksThanAsked;
            w.asked = *m_settings.peakCount;
            w.found = fit.best.peakCount();
            fit.warnings.push_back(w);
        }
        fit.criterion = CriterionOf(search, fit.best);
        fit.structureLeft = fit.best.peakCount() == 0 && StructureLeft(search, fit.best);
        return fit;
    }

    // `richer`'s peaks under a simpler background, refitted.
    BackgroundFit Simplified(const BackgroundFit& richer, BackgroundKind kind) {
        BackgroundFit fit;
        fit.kind = kind;
        fit.model.emplace(kind, m_data.T.front(), m_data.T.back());
        StartSearch search(Context(*fit.model, SearchOrder::AsAsked));
        CurveParameters start = richer.best.parameters;
        start.background.resize(static_cast<std::size_t>(fit.model->parameterCount()));
        fit.best = search.Polish(std::move(start));
        fit.best.iterations += richer.best.iterations;
        // The general peaks, polished under the simpler background, can stall
        // with b pressed against its lower end where the first-order peaks,
        // moved to that background the same way, go on to a lower residual.
        if (richer.firstOrder) {
            StartSearch firstOrder(Context(*fit.model, SearchOrder::FirstOrder));
            CurveParameters first = richer.firstOrder->parameters;
            first.background.resize(static_cast<std::size_t>(fit.model->parameterCount()));
            fit.firstOrder = firstOrder.Polish(std::move(first));
            Attempt nested = NestedGeneral(search, *fit.firstOrder);
            if (Better(nested, fit.best))
                fit.best = std::move(nested);
        }
        fit.warnings = richer.warnings;
        fit.criterion = CriterionOf(search, fit.best);
        fit.structureLeft = fit.best.peakCount() == 0 && StructureLeft(search, fit.best);
        return fit;
    }

private:
    // The peaks that mean nothing left out of `attempt`; but where leaving them
    // out takes every peak with it, or leaves a fit that misses much of the
    // curve, the curve's peaks are there and only the model strains to follow
    // them: then the peaks stay, marked as doubtful.
    static Attempt KeepSound(StartSearch& search, Attempt attempt,
                             std::vector<FitWarning>& warnings) {
        std::vector<FitWarning> dropped;
        Attempt sound = search.DropUnsound(attempt, dropped);
        if (attempt.peakCount() > 0 &&
            (sound.peakCount() == 0 ||
             (attempt.converged && sound.cost > kMissedResidualFactor * attempt.cost)))
            return attempt;
        warnings.insert(warnings.end(), dropped.begin(), dropped.end());
        return sound;
    }

    // The first-order peaks as general-order ones (b at its lower end),
    // solved: a start whose residual the first order has already reached.
    static Attempt NestedGeneral(StartSearch& search, const Attempt& first) {
        CurveParameters nested = first.parameters;
        for (PeakParameters& p : nested.peaks)
            p.b = kOrderRange.low;
        Attempt a = search.Polish(std::move(nested));
        a.iterations += first.iterations;
        return a;
    }

    // The general order starts from the first-order solution of the same
    // count (b just above 1), so it never ends worse, and from its own starts
    // where that is not enough. Its count is the first order's, or one more or
    // fewer where the criterion prefers it: b adds a parameter per peak that a
    // clearly first-order curve does not need, and lets a broad peak that the
    // first order must split stay one. `firstOrderOfBest` receives the
    // first-order fit of the chosen count, for the simpler backgrounds.
    Attempt GeneralOrder(const BackgroundModel& background, StartSearch& search,
                         std::vector<FitWarning>& dropped,
                         std::optional<Attempt>& firstOrderOfBest) {
        // The first-order fits only choose the count and seed the general
        // ones, which are solved to the end: they may stop short.
        SearchContext firstContext = Context(background, SearchOrder::FirstOrder);
        firstContext.solve.rough = true;
        StartSearch firstOrder(std::move(firstContext));
        std::map<int, Attempt> tried;
        auto firstFor = [&](int K) {
            auto seed = tried.find(K);
            return seed != tried.end() ? seed->second : firstOrder.FitCount(K);
        };
        auto generalFor = [&](StartSearch& in, int K) {
            Attempt best = NestedGeneral(in, firstFor(K));
            if (!best.sound) {
                Attempt own = in.FitCount(K);
                if (Better(own, best))
                    best = std::move(own);
            }
            return best;
        };
        auto withFirstOrder = [&](Attempt best) {
            if (best.peakCount() > 0)
                firstOrderOfBest = firstFor(best.peakCount());
            return best;
        };
        if (m_settings.peakCount)
            return withFirstOrder(
                KeepSound(search, generalFor(search, *m_settings.peakCount), dropped));

        // Its unsound fits of two and more peaks past the best sound one only
        // decide whether the count goes up, and the general order tries one
        // more itself: there the chain nested in fewer peaks is enough, without
        // the slow search from the curve's own starts, and it need not follow
        // unsound fits on to every maximum and shoulder of a curve the first
        // order cannot follow.
        const Attempt first =
            ChoosePeakCount(firstOrder, kMostPeaks,
                            {.tried = &tried, .searchedCounts = 1, .untilShownPeaks = false});
        const int K1 = first.peakCount();
        // The counts are ranked on solves that stop short, and the winner is
        // solved to the end.
        auto refined = [&](const Attempt& a) {
            Attempt r = search.Polish(a.parameters);
            r.iterations += a.iterations;
            return r;
        };
        if (K1 == 0)
            return refined(first);
        SearchContext rankingContext = search.context();
        rankingContext.solve.rough = true;
        StartSearch ranking(std::move(rankingContext));
        std::optional<Attempt> best;
        double bestCriterion = 0;
        for (int K : {K1, K1 - 1, K1 + 1}) {
            if (K < 1 || K > kMostPeaks ||
                static_cast<int>(m_data.T.size()) <
                    FreeParameterCount(search.context().solve, background, K) + 1)
                continue;
            std::vector<FitWarning> unused;
            Attempt a = KeepSound(ranking, generalFor(ranking, K), unused);
            const double criterion = CriterionOf(ranking, a);
            // Sound before unsound, as in the first order's choice, unless the
            // sound fit misses much of what the unsound one follows.
            const bool wins =
                !best ||
                (a.sound == best->sound
                     ? criterion < bestCriterion
                     : (a.sound
                            ? !UnsoundOutweighs(*best, bestCriterion, criterion, m_data.T.size())
                            : UnsoundOutweighs(a, criterion, bestCriterion, m_data.T.size())));
            if (wins) {
                best = std::move(a);
                bestCriterion = criterion;
            }
        }
        if (!best)
            return withFirstOrder(first);
        std::vector<FitWarning> unused;
        return withFirstOrder(KeepSound(search, refined(*best), unused));
    }

    const FitSettings& m_settings;
    const FitData& m_data;
    const PeakSearch& m_candidates;
    double m_noise, m_heightNoise;
    const std::atomic<bool>* m_cancel;
    const ProgressReport* m_progress;
};

// A distribution's E, V and σ trade along a narrow valley (a wider
// distribution of deeper levels with a higher V draws nearly the same peak)
// that holds local minima: from σ = 0.03 eV a peak of 1.0 eV and 0.1 eV ends at
// 0.88 eV and 0.087 eV. The solution is solved again from points along the
// valley, E and σ scaled together with each peak's maximum kept in place, and
// the lowest cost is kept.
Attempt OtherWidths(StartSearch& final, Attempt best) {
    const PeakContext& context = final.context().data->context;
    for (const double factor : {0.8, 1.15, 1.3}) {
        CurveParameters start = best.parameters;
        for (PeakParameters& p : start.peaks) {
            const double Tm = FindPeakMaximum(p, context).Tm;
            p.E_eV *= factor;
            p.E_width_eV = std::max(p.E_width_eV, kStartingWidth_eV) * factor;
            p.log10V = Log10VForMaximum(p.E_eV, Tm, context.heatingRate_K_per_s);
        }
        Attempt other = final.Polish(std::move(start), kFinalIterations);
        other.iterations += best.iterations;
        if (other.converged && other.cost < best.cost)
            best = std::move(other);
    }
    return best;
}

}  // namespace

FitResult FitCurve(const MeasuredCurve& curve, const FitSettings& settings,
                   const std::atomic<bool>* cancel) {
    return FitCurve(curve, settings, cancel, {});
}

FitResult FitCurve(const MeasuredCurve& curve, const FitSettings& settings,
                   const std::atomic<bool>* cancel, const ProgressReport& progress) {
    const auto started = std::chrono::steady_clock::now();
    CheckFitRequest(curve, settings);

    // 1. The curve in units of its maximum, and averaged for the search when long.
    const double scale = *std::max_element(curve.I.begin(), curve.I.end());
    const FitData full = ScaledData(curve, settings, scale);
    const bool averaged = full.T.size() > kSearchPoints;
    const FitData searched = averaged ? Averaged(full) : full;
    const double noise = NoiseWithFloor(searched.y, searched.w);
    const double heightNoise = NoiseWithFloor(searched.y, {});
    const PeakSearch candidates =
        FindPeakCandidates(searched.T, searched.y, StartingOrder(settings.order));
    const ProgressReport* report = progress ? &progress : nullptr;

    // 2. Each background asked for (or each of none, constant, exponential),
    //    the best sound fit with it; the lowest criterion wins.
    CurveFitter fitter(settings, searched, candidates, noise, heightNoise, cancel, report);
    std::optional<BackgroundFit> chosen;
    if (settings.background) {
        chosen = fitter.Fit(*settings.background);
    } else {
        // None and a constant are the exponential background with B, and then
        // A, held at 0: the search runs once with the exponential, and the
        // simpler backgrounds start from its peaks.
        chosen = fitter.Fit(BackgroundKind::Exponential);
        for (BackgroundKind simpler : {BackgroundKind::Constant, BackgroundKind::None}) {
            BackgroundFit fit = fitter.Simplified(*chosen, simpler);
            if (fit.best.sound >= chosen->best.sound &&
                fit.best.converged >= chosen->best.converged && fit.criterion < chosen->criterion)
                chosen = std::move(fit);
        }
    }

    const BackgroundModel background(chosen->kind, curve.T.front(), curve.T.back());
    StartSearch final([&] {
        SearchContext c = fitter.Context(background, SearchOrder::AsAsked);
        c.data = &full;
        c.noise = NoiseWithFloor(full.y, full.w);
        c.heightNoise = NoiseWithFloor(full.y, {});
        return c;
    }());
    // A search solve that ran out of iterations, creeping along a flat
    // valley, gets more here.
    Attempt best = std::move(chosen->best);
    if (averaged || !best.converged) {
        if (report)
            (*report)({FitProgress::Step::Polish, best.peakCount(), 1, 1});
        const int iterations = best.iterations;
        best = final.Polish(std::move(best.parameters), kFinalIterations);
        best.iterations += iterations;
    }
    if (settings.distribution == PeakDistribution::Gaussian && best.peakCount() > 0)
        best = OtherWidths(final, std::move(best));
    if (cancel && cancel->load())
        throw FitCancelled();

    // 4. The result.
    if (report)
        (*report)({FitProgress::Step::Errors, best.peakCount(), 1, 1});
    AssemblyInput in;
    in.curve = &curve;
    in.settings = settings;
    in.settings.background = chosen->kind;
    in.settings.peakCount = best.peakCount();
    in.data = &full;
    in.background = &background;
    in.solve = final.context().solve;
    in.scale = scale;
    in.heightNoise = heightNoise;
    in.warnings = std::move(chosen->warnings);
    if (best.peakCount() == 0) {
        FitWarning w;
        w.kind =
            chosen->structureLeft ? FitWarning::Kind::NothingSound : FitWarning::Kind::NoPeakFound;
        in.warnings.push_back(w);
        best.converged = best.converged && !chosen->structureLeft;
    }
    FitResult result = AssembleResult(in, best, final);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace tsc::analysis
