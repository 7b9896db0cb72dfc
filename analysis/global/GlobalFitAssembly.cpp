#include "analysis/global/GlobalFitAssembly.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/fitting/FitAssembly.h"
#include "analysis/fitting/PeakSoundness.h"
#include "analysis/methods/MethodError.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// A first-order peak's width at half height is about 2.52·kTm²/E; a quarter
// of it tells the same peak from a neighbour.
constexpr double kHalfWidthFactor = 2.52;
constexpr double kSamePeakShare = 0.25;

// Curve c's part of the result, and its sums |y − f| and y in its own scale.
GlobalCurveResult CurveResult(const MeasuredCurve& curve, double rate_K_per_min,
                              const GlobalCurveSet& set, std::size_t c, const GlobalParameters& p,
                              const GlobalErrors& errors, double& absolute, double& sum) {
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
    absolute = 0;
    sum = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        r.fitted.push_back(f[i] * set.scales[c]);
        r.residual.push_back(curve.I[i] - r.fitted.back());
        absolute += std::fabs(data.y[i] - f[i]);
        sum += data.y[i];
    }
    r.fom_percent = sum > 0 ? 100 * absolute / sum : std::numeric_limits<double>::quiet_NaN();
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
    double absolute = 0, sum = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        double curveAbsolute = 0, curveSum = 0;
        result.curves.push_back(
            CurveResult(curves[c], rates[c], set, c, p, errors, curveAbsolute, curveSum));
        absolute += curveAbsolute;
        sum += curveSum;
        result.points += result.curves.back().points;
    }
    for (std::size_t k = 0; k < peaks; ++k)
        result.peaks.push_back(
            SharedPeakResult(k, common.order, p, errors, judged[k], result.curves));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int dof = static_cast<int>(result.points) - errors.freeParameters;
    result.fom_percent = sum > 0 ? 100 * absolute / sum : nan;
    result.reduced_chi_squared = dof > 0 ? GlobalResidualSumOfSquares(set.problem, p) / dof : nan;
    result.converged = solution.outcome.converged;
    result.iterations = solution.iterations;
    AddPeakWarnings(result.peaks, result.warnings, result.converged);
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
