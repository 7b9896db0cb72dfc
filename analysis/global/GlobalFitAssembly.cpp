#include "analysis/global/GlobalFitAssembly.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/fitting/FitAssembly.h"
#include "analysis/fitting/FitQuality.h"
#include "analysis/fitting/PeakSoundness.h"
#include "analysis/methods/MethodError.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// A first-order peak's width at half height is about 2.52·kTm²/E; a quarter
// of it tells the same peak from a neighbour.
constexpr double kHalfWidthFactor = 2.52;
constexpr double kSamePeakShare = 0.25;

// Sums over one curve in its own scale: |y − f|, y, (y − f)² and (y − ȳ)².
struct CurveSums {
    double absolute = 0, sum = 0, squares = 0, total = 0;
};

// Curve c's part of the result, and its sums in its own scale.
GlobalCurveResult CurveResult(const MeasuredCurve& curve, double rate_K_per_min,
                              const GlobalCurveSet& set, std::size_t c, const GlobalParameters& p,
                              const GlobalErrors& errors, CurveSums& sums) {
    const FitData& data = set.data[c];
    const CurveParameters own = p.CurveOf(c);
    PeakContext unscaled = data.context;
    unscaled.logScale = 0;
    GlobalCurveResult r;
    r.source = curve.source;
    r.heatingRate_K_per_min = rate_K_per_min;
    r.points = curve.size();
    r.T = curve.T;
    r.measured = curve.I;
    for (std::size_t k = 0; k < p.peaks.size(); ++k) {
        r.N_per_cm2.push_back(std::pow(10.0, own.peaks[k].log10N));
        // N is fitted as log10 N; its error follows by the delta method.
        r.N_per_cm2_stderr.push_back(r.N_per_cm2.back() * std::numbers::ln10 * errors.log10N[c][k]);
        const PeakMaximum top = FindPeakMaximum(own.peaks[k], unscaled);
        r.Tm_K.push_back(top.Tm);
        r.Im.push_back(top.Im);
        r.components.push_back(PeakCurve(own.peaks[k], unscaled, curve.T));
    }
    r.background =
        set.backgrounds[c].Report(own.background, errors.backgroundCovariance[c], set.scales[c]);
    const std::vector<double> f = ModelCurve(data, set.backgrounds[c], own);
    sums = {};
    double mean = 0;
    for (const double y : data.y)
        mean += y / static_cast<double>(data.y.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        r.fitted.push_back(f[i] * set.scales[c]);
        r.residual.push_back(curve.I[i] - r.fitted.back());
        const double residual = data.y[i] - f[i];
        sums.absolute += std::fabs(residual);
        sums.sum += data.y[i];
        sums.squares += residual * residual;
        sums.total += (data.y[i] - mean) * (data.y[i] - mean);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    r.fom_percent = sums.sum > 0 ? 100 * sums.absolute / sums.sum : nan;
    r.r_squared = sums.total > 0 ? 1 - sums.squares / sums.total : nan;
    return r;
}

// Shared peak k: E, V and b with their errors and flags; N, Tm and Im as on
// the first curve.
PeakResult SharedPeakResult(std::size_t k, PeakOrder order, const GlobalParameters& p,
                            const GlobalErrors& errors, const PeakJudgement& judgement,
                            const std::vector<GlobalCurveResult>& curves) {
    const PeakParameters& shared = p.peaks[k];
    const GlobalCurveResult& first = curves[0];
    PeakResult r;
    r.order = order;
    r.b = shared.b;
    r.b_stderr = order == PeakOrder::General ? errors.shared[k][2] : 0;
    r.E_eV = shared.E_eV;
    r.E_eV_stderr = errors.shared[k][0];
    r.V_per_s = std::pow(10.0, shared.log10V);
    r.V_per_s_stderr = r.V_per_s * std::numbers::ln10 * errors.shared[k][1];
    r.N_per_cm2 = first.N_per_cm2[k];
    r.N_per_cm2_stderr = first.N_per_cm2_stderr[k];
    r.correlation_E_V = errors.correlationEV[k];
    r.Tm_K = first.Tm_K[k];
    r.Im = first.Im[k];
    r.flags = judgement.flags;
    bool unknown =
        std::isnan(r.E_eV_stderr) || std::isnan(r.V_per_s_stderr) || std::isnan(r.b_stderr);
    for (const GlobalCurveResult& curve : curves)
        unknown = unknown || std::isnan(curve.N_per_cm2_stderr[k]);
    if (unknown)
        AddFlag(r.flags, PeakFlag::ErrorsUnknown);
    return r;
}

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

bool Describes(double r_squared, double fom_percent) {
    return r_squared >= kLowestDescribingRSquared && fom_percent <= kHighestDescribingFomPercent;
}

// The checks of a single fit's figures, over all curves and on each: a curve
// the shared peaks do not describe (a noise curve, one at a wrong rate or in
// another unit) is named even where the sums over all curves hide it; a curve
// on which N leaves a double's range likewise.
void AddGlobalQualityWarnings(GlobalFitResult& result) {
    if (result.peaks.empty())
        return;
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        const GlobalCurveResult& curve = result.curves[c];
        for (std::size_t k = 0; k < curve.N_per_cm2.size(); ++k)
            if (!std::isfinite(curve.N_per_cm2[k]) || !std::isfinite(curve.Im[k]) ||
                std::isinf(curve.N_per_cm2_stderr[k]))
                result.warnings.push_back({.kind = FitWarning::Kind::Overflow,
                                           .peak = static_cast<int>(k + 1),
                                           .Tm_K = curve.Tm_K[k],
                                           .curves = {static_cast<int>(c)}});
    }
    if (!Describes(result.r_squared, result.fom_percent))
        result.warnings.push_back({.kind = FitWarning::Kind::ModelDoesNotDescribe,
                                   .fom_percent = result.fom_percent,
                                   .r_squared = result.r_squared});
    for (std::size_t c = 0; c < result.curves.size(); ++c) {
        const GlobalCurveResult& curve = result.curves[c];
        if (!Describes(curve.r_squared, curve.fom_percent))
            result.warnings.push_back({.kind = FitWarning::Kind::ModelDoesNotDescribe,
                                       .fom_percent = curve.fom_percent,
                                       .r_squared = curve.r_squared,
                                       .curves = {static_cast<int>(c)}});
    }
}

}  // namespace

void AssembleGlobalResult(const std::vector<MeasuredCurve>& curves,
                          const std::vector<double>& rates, const FitSettings& common,
                          const GlobalCurveSet& set, const SharedSolution& solution,
                          const GlobalErrors& errors, const std::vector<PeakJudgement>& judged,
                          GlobalFitResult& result) {
    const GlobalParameters& p = solution.parameters;
    const std::size_t peaks = p.peaks.size();
    result.settings = common;
    result.settings.heatingRate_K_per_min = rates[0];
    result.settings.background = common.background.value_or(BackgroundKind::None);
    result.settings.peakCount = static_cast<int>(peaks);
    CurveSums all;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        CurveSums sums;
        result.curves.push_back(CurveResult(curves[c], rates[c], set, c, p, errors, sums));
        all.absolute += sums.absolute;
        all.sum += sums.sum;
        all.squares += sums.squares;
        all.total += sums.total;
        result.points += result.curves.back().points;
    }
    for (std::size_t k = 0; k < peaks; ++k)
        result.peaks.push_back(
            SharedPeakResult(k, common.order, p, errors, judged[k], result.curves));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int dof = static_cast<int>(result.points) - errors.freeParameters;
    result.fom_percent = all.sum > 0 ? 100 * all.absolute / all.sum : nan;
    result.r_squared = all.total > 0 ? 1 - all.squares / all.total : nan;
    result.reduced_chi_squared = dof > 0 ? GlobalResidualSumOfSquares(set.problem, p) / dof : nan;
    result.converged = solution.outcome.converged;
    result.iterations = solution.iterations;
    AddPeakWarnings(result.peaks, result.warnings, result.converged);
    // Each flag of a shared peak names the curves that showed it.
    for (FitWarning& w : result.warnings)
        if (w.kind == FitWarning::Kind::PeakFlagged && w.peak >= 1 &&
            static_cast<std::size_t>(w.peak) <= judged.size())
            w.curves = CurvesWith(judged[w.peak - 1], w.flag);
    AddGlobalQualityWarnings(result);
}

void OwnFitsCrossCheck(const std::vector<FitResult>& alone, GlobalFitResult& result) {
    result.heatingRateMethod.reset();
    result.crossCheckMissing = GlobalFitResult::CrossCheckMissing::OwnFitsDiffer;
    try {
        const auto maxima = OwnFitMaxima(alone, result);
        if (!maxima)
            return;
        HeatingRateResult check = HeatingRateAnalysis(*maxima);
        if (result.settings.order != PeakOrder::First)
            check.warnings.push_back({HeatingRateWarningKind::NotFirstOrder});
        result.heatingRateMethod = std::move(check);
        result.crossCheckMissing.reset();
    } catch (const MethodError&) {
        // One rate for all curves: the maxima do not move, there is no line.
        result.crossCheckMissing = GlobalFitResult::CrossCheckMissing::OneRate;
    }
}

}  // namespace tsc::analysis
