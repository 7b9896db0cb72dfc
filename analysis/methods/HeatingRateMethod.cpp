#include "analysis/methods/HeatingRateMethod.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/methods/MethodError.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// Maxima closer together than this fraction of Tm have not moved: a rate 2.5
// times faster shifts a peak by kelvins, while fits of one curve at several
// rates put its maximum at the same Tm up to rounding (a line through such
// points has a slope of pure noise, E = 1e13 eV).
constexpr double kStillMaximumFraction = 1e-9;

void CheckCurves(const std::vector<HeatingRateCurve>& curves) {
    if (curves.size() < 2)
        throw MethodError(MethodErrorKind::TooFewCurves, curves.size(), 2);
    std::set<double> rates;
    for (const HeatingRateCurve& curve : curves)
        rates.insert(curve.heatingRate_K_per_min);
    if (rates.size() < 2)
        throw MethodError(MethodErrorKind::TooFewRates, rates.size(), 2);
    if (curves[0].Tm_K.empty())
        throw MethodError(MethodErrorKind::NoMaximum, 0, 0, 0);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        if (curves[c].Tm_K.size() != curves[0].Tm_K.size())
            throw MethodError(MethodErrorKind::PeakCountsDiffer, curves[c].Tm_K.size(),
                              curves[0].Tm_K.size(), c);
        for (std::size_t k = 0; k < curves[c].Tm_K.size(); ++k)
            if (!(curves[c].Tm_K[k] > 0) || !std::isfinite(curves[c].Tm_K[k]))
                throw MethodError(MethodErrorKind::NonPositiveMaximum, k, 0, c);
    }
    for (std::size_t k = 0; k < curves[0].Tm_K.size(); ++k) {
        const auto [lowest, highest] = std::minmax_element(
            curves.begin(), curves.end(),
            [k](const auto& a, const auto& b) { return a.Tm_K[k] < b.Tm_K[k]; });
        if (highest->Tm_K[k] - lowest->Tm_K[k] <= kStillMaximumFraction * highest->Tm_K[k])
            throw MethodError(MethodErrorKind::MaximaDoNotMove, k);
    }
}

HeatingRatePeak PeakLine(const std::vector<HeatingRateCurve>& curves, std::size_t k) {
    HeatingRatePeak peak;
    for (const HeatingRateCurve& curve : curves) {
        const double Tm = curve.Tm_K[k];
        const double beta_K_per_s = curve.heatingRate_K_per_min / 60;
        peak.Tm_K.push_back(Tm);
        peak.x_per_eV.push_back(1 / (kBoltzmann_eV * Tm));
        peak.y.push_back(std::log(Tm * Tm / beta_K_per_s));
    }
    peak.line = FitStraightLine(peak.x_per_eV, peak.y);
    const StraightLine& line = peak.line;
    peak.E_eV = line.slope;
    peak.E_eV_stderr = line.slope_stderr;
    peak.V_per_s = peak.E_eV / kBoltzmann_eV * std::exp(-line.intercept);
    // ln V = ln E − ln k − c: σ²(ln V) = (σE/E)² + σc² − 2·cov(E, c)/E.
    const double relativeE = line.slope_stderr / peak.E_eV;
    const double logVariance = relativeE * relativeE +
                               line.intercept_stderr * line.intercept_stderr -
                               2 * line.covariance / peak.E_eV;
    const double logError = std::sqrt(std::max(logVariance, 0.0));
    peak.V_per_s_stderr = peak.V_per_s * logError;
    peak.V_error_factor = std::exp(logError);
    return peak;
}

}  // namespace

HeatingRateResult HeatingRateAnalysis(const std::vector<HeatingRateCurve>& curves) {
    CheckCurves(curves);
    HeatingRateResult result;
    for (const HeatingRateCurve& curve : curves)
        result.heatingRates_K_per_min.push_back(curve.heatingRate_K_per_min);
    if (curves.size() == 2)
        result.warnings.push_back({HeatingRateWarningKind::TwoRatesOnly});
    for (std::size_t k = 0; k < curves[0].Tm_K.size(); ++k) {
        result.peaks.push_back(PeakLine(curves, k));
        if (!(result.peaks.back().E_eV > 0))
            result.warnings.push_back({HeatingRateWarningKind::MaximaFallWithRate, k});
    }
    return result;
}

}  // namespace tsc::analysis
