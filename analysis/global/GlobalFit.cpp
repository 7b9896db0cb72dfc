#include "analysis/global/GlobalFit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>

#include "analysis/fitting/Fit.h"
#include "analysis/fitting/FitAssembly.h"
#include "analysis/fitting/FitSetup.h"
#include "analysis/fitting/PeakSoundness.h"
#include "analysis/fitting/StartingValues.h"
#include "analysis/global/GlobalFitProblem.h"
#include "analysis/global/PeakMatching.h"
#include "analysis/methods/MethodError.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// The shared solve starts next to its end; it may still need to creep.
constexpr int kFinalIterations = 1000;
// The curves' own heights and backgrounds settle to the shared starts first.
constexpr int kSettleIterations = 100;

FitSettings AtRate(FitSettings settings, double heatingRate_K_per_min) {
    settings.heatingRate_K_per_min = heatingRate_K_per_min;
    return settings;
}

FitResult FitAlone(const MeasuredCurve& curve, const FitSettings& settings, std::size_t index,
                   const std::atomic<bool>* cancel, const ProgressReport& progress) {
    try {
        return FitCurve(curve, settings, cancel, progress);
    } catch (const FitError& error) {
        GlobalFitError failed(GlobalFitError::Kind::CurveNotFittable);
        failed.curve = index;
        failed.cause = error;
        throw failed;
    }
}

// The count most curves' own fits chose (curves without a peak do not vote);
// of two as common, the larger: a peak one curve resolves is there in all.
int AgreedCount(const std::vector<int>& counts) {
    std::map<int, int> votes;
    for (int count : counts)
        if (count > 0)
            ++votes[count];
    int agreed = 0, most = 0;
    for (const auto& [count, n] : votes)
        if (n >= most) {
            agreed = count;
            most = n;
        }
    return agreed;
}

bool Determined(const PeakResult& p) {
    return std::isfinite(p.E_eV_stderr) && p.E_eV_stderr > 0;
}

std::vector<PeakParameters> SharedValuesOf(const std::vector<const PeakResult*>& peaks) {
    std::vector<PeakParameters> shared;
    for (const PeakResult* p : peaks)
        shared.push_back({p->E_eV, std::log10(p->V_per_s), 0, p->b});
    return shared;
}

// Where the shared fit may start: each trap of the reference curve's fit,
// found on every other curve that resolved as many peaks where the
// first-order condition moves its maximum, from the match whose E is best
// determined (relative to E); and each such curve's own fit as it stands. A
// curve that resolved fewer peaks has merged some traps: its values belong
// to none of them.
std::vector<std::vector<PeakParameters>> SharedStarts(const std::vector<FitResult>& alone,
                                                      std::size_t reference,
                                                      const std::vector<double>& rates_K_per_min) {
    const std::vector<PeakResult>& peaks = alone[reference].peaks;
    std::vector<std::vector<PeakParameters>> starts;
    std::vector<const PeakResult*> chosen;
    for (const PeakResult& p : peaks)
        chosen.push_back(&p);
    for (std::size_t c = 0; c < alone.size(); ++c) {
        if (alone[c].peaks.size() != peaks.size())
            continue;
        std::vector<const PeakResult*> own;
        for (const PeakResult& p : alone[c].peaks)
            own.push_back(&p);
        starts.push_back(SharedValuesOf(own));
        if (c == reference)
            continue;
        std::vector<double> predicted, fitted;
        for (const PeakResult& p : peaks)
            predicted.push_back(PredictedMaximum(p.E_eV, p.V_per_s, rates_K_per_min[c] / 60));
        for (const PeakResult& p : alone[c].peaks)
            fitted.push_back(p.Tm_K);
        const std::vector<int> match = MatchMaxima(predicted, fitted);
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            if (match[k] < 0)
                continue;
            const PeakResult& candidate = alone[c].peaks[match[k]];
            if (Determined(candidate) &&
                (!Determined(*chosen[k]) ||
                 candidate.E_eV_stderr / candidate.E_eV < chosen[k]->E_eV_stderr / chosen[k]->E_eV))
                chosen[k] = &candidate;
        }
    }
    const std::vector<PeakParameters> matched = SharedValuesOf(chosen);
    const auto same = [&](const std::vector<PeakParameters>& start) {
        return std::equal(start.begin(), start.end(), matched.begin(), matched.end(),
                          [](const PeakParameters& a, const PeakParameters& b) {
                              return a.E_eV == b.E_eV && a.log10V == b.log10V && a.b == b.b;
                          });
    };
    if (std::none_of(starts.begin(), starts.end(), same))
        starts.insert(starts.begin(), matched);
    return starts;
}

// Each curve's heights and background for the shared shapes: one linear
// solve per curve, each peak then given the N that makes it as high at its
// maximum as the solve's.
void CurveStarts(const std::vector<GlobalCurveData>& curves, double startingOrder,
                 GlobalParameters& p) {
    const std::size_t K = p.peaks.size();
    p.log10N.assign(curves.size(), std::vector<double>(K, 0.0));
    p.backgrounds.assign(curves.size(), {});
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const PeakContext& context = curves[c].data->context;
        std::vector<PeakGuess> guesses;
        std::vector<double> maxima;
        for (const PeakParameters& peak : p.peaks) {
            maxima.push_back(FindPeakMaximum(peak, context).Tm);
            guesses.push_back({maxima.back(), peak.E_eV});
        }
        const CurveParameters linear =
            StartingParameters(*curves[c].data, *curves[c].background, guesses, startingOrder);
        for (std::size_t k = 0; k < K; ++k) {
            const double height = EvaluatePeak(linear.peaks[k], context, maxima[k]).value;
            const double unit = EvaluatePeak(p.peaks[k], context, maxima[k]).value;
            p.log10N[c][k] = std::log10(height) - std::log10(unit);
        }
        p.backgrounds[c] = linear.background;
    }
}

// A peak's flags over all curves, and whether it means nothing on every one.
struct PeakJudgement {
    std::vector<PeakFlag> flags;  // on any curve
    bool meansNothing = true;     // on every curve
    PeakFlag worst = PeakFlag::NegligibleHeight;
    int severity = 0;
};

std::vector<PeakJudgement> Judge(const std::vector<GlobalCurveData>& curves,
                                 const SolveSettings& solve, GlobalParameters& p,
                                 const GlobalErrors& errors) {
    const std::size_t K = p.peaks.size();
    std::vector<PeakJudgement> judged(K);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const FitData& data = *curves[c].data;
        const auto flags = JudgePeaks(p.CurveOf(c).peaks, data.context,
                                      LimitsOf(data, curves[c].heightNoise, solve));
        for (std::size_t k = 0; k < K; ++k) {
            bool nothing = false;
            for (PeakFlag f : flags[k]) {
                AddFlag(judged[k].flags, f);
                nothing = nothing || MeansNothing(f);
            }
            judged[k].meansNothing = judged[k].meansNothing && nothing;
        }
    }
    // E is shared: its error speaks for every curve at once.
    for (std::size_t k = 0; k < K; ++k) {
        if (!solve.fixE && EnergyUndetermined(p.peaks[k].E_eV, errors.shared[k][0])) {
            AddFlag(judged[k].flags, PeakFlag::EnergyUndetermined);
            judged[k].meansNothing = true;
        }
        for (PeakFlag f : judged[k].flags)
            if (MeansNothing(f) && Severity(f) > judged[k].severity) {
                judged[k].worst = f;
                judged[k].severity = Severity(f);
            }
    }
    return judged;
}

// The peaks in the order of their maxima on the first curve.
void SortByFirstMaximum(const PeakContext& first, GlobalParameters& p) {
    std::vector<std::size_t> order(p.peaks.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> Tm;
    for (const PeakParameters& peak : p.peaks)
        Tm.push_back(FindPeakMaximum(peak, first).Tm);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return Tm[a] < Tm[b]; });
    GlobalParameters sorted = p;
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted.peaks[k] = p.peaks[order[k]];
        for (std::size_t c = 0; c < p.log10N.size(); ++c)
            sorted.log10N[c][k] = p.log10N[c][order[k]];
    }
    p = std::move(sorted);
}

// A first-order peak's width at half height is about 2.52·kTm²/E; a quarter
// of it tells the same peak from a neighbour.
constexpr double kHalfWidthFactor = 2.52;
constexpr double kSamePeakShare = 0.25;

// The maxima of each curve's own fit, peak k of every curve matched to shared
// peak k: the heating-rate method on these is a check of the shared E and V,
// since they come from fits that share nothing. (The shared fit's own maxima
// lie on its E and V exactly.) None when a curve's own fit did not resolve
// every shared peak, or found one too far from where the shared fit has it.
std::optional<std::vector<HeatingRateCurve>> OwnFitMaxima(const std::vector<FitResult>& alone,
                                                          const GlobalFitResult& result) {
    std::vector<HeatingRateCurve> maxima;
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        const GlobalCurveResult& shared = result.curves[c];
        if (alone[c].peaks.size() != result.peaks.size())
            return std::nullopt;
        std::vector<double> own;
        for (const PeakResult& peak : alone[c].peaks)
            own.push_back(peak.Tm_K);
        std::sort(own.begin(), own.end());
        std::vector<double> wanted = shared.Tm_K;
        std::sort(wanted.begin(), wanted.end());
        for (std::size_t k = 0; k < own.size(); ++k) {
            const PeakResult& trap = result.peaks[k];
            const double width = kHalfWidthFactor * kBoltzmann_eV * wanted[k] * wanted[k] /
                                 std::max(trap.E_eV, std::numeric_limits<double>::min());
            if (!(std::fabs(own[k] - wanted[k]) <= kSamePeakShare * width))
                return std::nullopt;
        }
        // In the order of the shared peaks, which is their order on the first curve.
        std::vector<double> Tm(own.size());
        for (std::size_t k = 0; k < own.size(); ++k) {
            const auto rank = std::lower_bound(wanted.begin(), wanted.end(), shared.Tm_K[k]);
            Tm[k] = own[static_cast<std::size_t>(rank - wanted.begin())];
        }
        maxima.push_back({shared.heatingRate_K_per_min, Tm});
    }
    return maxima;
}

}  // namespace

GlobalFitResult FitCurvesTogether(const std::vector<MeasuredCurve>& curves,
                                  const std::vector<double>& heatingRates_K_per_min,
                                  const FitSettings& settings, const std::atomic<bool>* cancel,
                                  const ProgressReport& progress) {
    const auto started = std::chrono::steady_clock::now();
    const std::size_t C = curves.size();
    if (C < 2) {
        GlobalFitError error(GlobalFitError::Kind::TooFewCurves);
        error.count = C;
        throw error;
    }
    if (heatingRates_K_per_min.size() != 1 && heatingRates_K_per_min.size() != C) {
        GlobalFitError error(GlobalFitError::Kind::RatesDoNotMatchCurves);
        error.count = heatingRates_K_per_min.size();
        error.curves = C;
        throw error;
    }
    if (!settings.starts.empty())
        throw GlobalFitError(GlobalFitError::Kind::StartsNotAccepted);
    const std::vector<double> rates = heatingRates_K_per_min.size() == C
                                          ? heatingRates_K_per_min
                                          : std::vector<double>(C, heatingRates_K_per_min[0]);

    // 1. Each curve alone; the first one chooses the background for all.
    GlobalFitResult result;
    std::vector<FitResult> alone;
    alone.push_back(FitAlone(curves[0], AtRate(settings, rates[0]), 0, cancel, progress));
    FitSettings common = settings;
    common.background = alone[0].settings.background;
    for (std::size_t c = 1; c < C; ++c)
        alone.push_back(FitAlone(curves[c], AtRate(common, rates[c]), c, cancel, progress));
    int K = settings.peakCount.value_or(0);
    if (!settings.peakCount) {
        for (const FitResult& fit : alone)
            result.singleFitPeakCounts.push_back(static_cast<int>(fit.peaks.size()));
        K = AgreedCount(result.singleFitPeakCounts);
        FitSettings counted = common;
        counted.peakCount = K;
        for (std::size_t c = 0; K > 0 && c < C; ++c)
            if (static_cast<int>(alone[c].peaks.size()) != K)
                alone[c] = FitAlone(curves[c], AtRate(counted, rates[c]), c, cancel, progress);
    }
    // The reference: the first curve whose own fit has the most peaks up to K.
    std::size_t reference = 0;
    for (std::size_t c = 1; c < C; ++c)
        if (alone[c].peaks.size() > alone[reference].peaks.size() &&
            static_cast<int>(alone[reference].peaks.size()) < K)
            reference = c;
    if (alone[reference].peaks.empty())
        throw GlobalFitError(GlobalFitError::Kind::NoPeakFound);

    // 2. Each curve in its own scale.
    const BackgroundKind kind = common.background.value_or(BackgroundKind::None);
    std::vector<FitData> data;
    std::vector<BackgroundModel> backgrounds;
    std::vector<double> scales;
    for (std::size_t c = 0; c < C; ++c) {
        scales.push_back(*std::max_element(curves[c].I.begin(), curves[c].I.end()));
        data.push_back(ScaledData(curves[c], AtRate(common, rates[c]), scales.back()));
        backgrounds.emplace_back(kind, curves[c].T.front(), curves[c].T.back());
    }
    std::vector<GlobalCurveData> problem;
    for (std::size_t c = 0; c < C; ++c)
        problem.push_back({&data[c], &backgrounds[c], alone[c].noise / scales[c]});

    // 3. All curves at once from each start: heights first, then everything;
    //    the lowest cost wins. Then peaks that mean nothing on every curve go,
    //    one at a time, while one stays.
    SolveSettings solve = SolveSettingsFor(common);
    GlobalParameters p;
    SolveOutcome outcome;
    outcome.cost = std::numeric_limits<double>::infinity();
    int iterations = 0;
    for (std::vector<PeakParameters>& start : SharedStarts(alone, reference, rates)) {
        GlobalParameters q;
        q.peaks = std::move(start);
        CurveStarts(problem, StartingOrder(common.order), q);
        solve.maxIterations = kSettleIterations;
        iterations += SolveTogether(problem, solve, SharedValues::Held, q, cancel).iterations;
        solve.maxIterations = kFinalIterations;
        const SolveOutcome solved = SolveTogether(problem, solve, SharedValues::Free, q, cancel);
        iterations += solved.iterations;
        if (p.peaks.empty() || solved.cost < outcome.cost) {
            p = std::move(q);
            outcome = solved;
        }
    }
    GlobalErrors errors = EstimateGlobalErrors(problem, solve, p);
    for (;;) {
        const std::vector<PeakJudgement> judged = Judge(problem, solve, p, errors);
        std::size_t worst = judged.size();
        for (std::size_t k = 0; k < judged.size(); ++k)
            if (judged[k].meansNothing &&
                (worst == judged.size() || judged[k].severity > judged[worst].severity))
                worst = k;
        if (worst == judged.size() || p.peaks.size() == 1)
            break;
        FitWarning dropped;
        dropped.kind = FitWarning::Kind::PeakDropped;
        dropped.flag = judged[worst].worst;
        dropped.Tm_K = FindPeakMaximum(p.CurveOf(0).peaks[worst], data[0].context).Tm;
        result.warnings.push_back(dropped);
        p.RemovePeak(worst);
        outcome = SolveTogether(problem, solve, SharedValues::Free, p, cancel);
        iterations += outcome.iterations;
        errors = EstimateGlobalErrors(problem, solve, p);
    }
    if (settings.peakCount && static_cast<int>(p.peaks.size()) < *settings.peakCount) {
        FitWarning fewer;
        fewer.kind = FitWarning::Kind::FewerPeaksThanAsked;
        fewer.asked = *settings.peakCount;
        fewer.found = static_cast<int>(p.peaks.size());
        result.warnings.push_back(fewer);
    }
    SortByFirstMaximum(data[0].context, p);
    errors = EstimateGlobalErrors(problem, solve, p);
    const std::vector<PeakJudgement> judged = Judge(problem, solve, p, errors);

    // 4. The result: shared values, each curve's own, the overall figures.
    const std::size_t peaks = p.peaks.size();
    result.settings = common;
    result.settings.heatingRate_K_per_min = rates[0];
    result.settings.background = kind;
    result.settings.peakCount = static_cast<int>(peaks);
    double absolute = 0, sum = 0;
    for (std::size_t c = 0; c < C; ++c) {
        const CurveParameters own = p.CurveOf(c);
        PeakContext unscaled = data[c].context;
        unscaled.logScale = 0;
        GlobalCurveResult r;
        r.source = curves[c].source;
        r.heatingRate_K_per_min = rates[c];
        r.points = curves[c].size();
        r.T = curves[c].T;
        r.measured = curves[c].I;
        for (std::size_t k = 0; k < peaks; ++k) {
            r.N_per_cm2.push_back(std::pow(10.0, own.peaks[k].log10N));
            // N is fitted as log10 N; its error follows by the delta method.
            r.N_per_cm2_stderr.push_back(r.N_per_cm2.back() * std::numbers::ln10 *
                                         errors.log10N[c][k]);
            const PeakMaximum top = FindPeakMaximum(own.peaks[k], unscaled);
            r.Tm_K.push_back(top.Tm);
            r.Im.push_back(top.Im);
            r.components.push_back(PeakCurve(own.peaks[k], unscaled, curves[c].T));
        }
        r.background =
            backgrounds[c].Report(own.background, errors.backgroundCovariance[c], scales[c]);
        const std::vector<double> f = ModelCurve(data[c], backgrounds[c], own);
        double curveAbsolute = 0, curveSum = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            r.fitted.push_back(f[i] * scales[c]);
            r.residual.push_back(curves[c].I[i] - r.fitted.back());
            curveAbsolute += std::fabs(data[c].y[i] - f[i]);
            curveSum += data[c].y[i];
        }
        const double nan = std::numeric_limits<double>::quiet_NaN();
        r.fom_percent = curveSum > 0 ? 100 * curveAbsolute / curveSum : nan;
        absolute += curveAbsolute;
        sum += curveSum;
        result.points += r.points;
        result.curves.push_back(std::move(r));
    }
    for (std::size_t k = 0; k < peaks; ++k) {
        const PeakParameters& shared = p.peaks[k];
        const GlobalCurveResult& first = result.curves[0];
        PeakResult r;
        r.order = common.order;
        r.b = shared.b;
        r.b_stderr = common.order == PeakOrder::General ? errors.shared[k][2] : 0;
        r.E_eV = shared.E_eV;
        r.E_eV_stderr = errors.shared[k][0];
        r.V_per_s = std::pow(10.0, shared.log10V);
        r.V_per_s_stderr = r.V_per_s * std::numbers::ln10 * errors.shared[k][1];
        r.N_per_cm2 = first.N_per_cm2[k];
        r.N_per_cm2_stderr = first.N_per_cm2_stderr[k];
        r.correlation_E_V = errors.correlationEV[k];
        r.Tm_K = first.Tm_K[k];
        r.Im = first.Im[k];
        r.flags = judged[k].flags;
        bool unknown =
            std::isnan(r.E_eV_stderr) || std::isnan(r.V_per_s_stderr) || std::isnan(r.b_stderr);
        for (const GlobalCurveResult& curve : result.curves)
            unknown = unknown || std::isnan(curve.N_per_cm2_stderr[k]);
        if (unknown)
            AddFlag(r.flags, PeakFlag::ErrorsUnknown);
        result.peaks.push_back(std::move(r));
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int dof = static_cast<int>(result.points) - errors.freeParameters;
    result.fom_percent = sum > 0 ? 100 * absolute / sum : nan;
    result.reduced_chi_squared = dof > 0 ? GlobalResidualSumOfSquares(problem, p) / dof : nan;
    result.converged = outcome.converged;
    result.iterations = iterations;
    AddPeakWarnings(result.peaks, result.warnings, result.converged);

    // The classical method on the maxima of the curves' own fits, as a
    // cross-check of E and V.
    try {
        if (const auto maxima = OwnFitMaxima(alone, result)) {
            result.heatingRateMethod = HeatingRateAnalysis(*maxima);
            if (common.order != PeakOrder::First)
                result.heatingRateMethod->warnings.push_back(
                    {HeatingRateWarningKind::NotFirstOrder});
        }
    } catch (const MethodError&) {
        // One rate for all curves: the maxima do not move, there is no line.
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace tsc::analysis
