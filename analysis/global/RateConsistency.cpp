/*
 * For every pair of curves a < b that have a rate each, compares the tallest peak of each curve's
 * own fit and records the pair when its maxima move against the rates, do not move between
 * different rates, or lie apart at one rate. The allowance for scatter comes from kTm²/E, averaged
 * over the two peaks.
 */
#include "analysis/global/RateConsistency.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// The fraction of the expected shift that a difference must exceed before it counts.
constexpr double kShareOfShift = 0.25;

// The peak with the largest Im, the first of equals; null for a fit without peaks, which the
// caller skips.
const PeakResult* Tallest(const FitResult& fit) {
    const auto tallest =
        std::max_element(fit.peaks.begin(), fit.peaks.end(),
                         [](const PeakResult& a, const PeakResult& b) { return a.Im < b.Im; });
    return tallest == fit.peaks.end() ? nullptr : &*tallest;
}

}  // namespace

std::vector<RateInconsistency> FindRateInconsistencies(const std::vector<FitResult>& alone,
                                                       const std::vector<double>& rates) {
    std::vector<RateInconsistency> found;
    for (std::size_t a = 0; a < alone.size(); ++a) {
        const PeakResult* first = Tallest(alone[a]);
        if (!first)
            continue;
        for (std::size_t b = a + 1; b < alone.size() && b < rates.size(); ++b) {
            const PeakResult* second = Tallest(alone[b]);
            if (!second)
                continue;
            // kTm²/E: the shift of the maximum per unit of ln β.
            const double Tm = 0.5 * (first->Tm_K + second->Tm_K);
            const double E = 0.5 * (first->E_eV + second->E_eV);
            // Worked example: with Tm = 400 K and E = 1 eV this is 8.617e-5·160000 ≈ 13.8 K per
            // unit of ln β. Doubling the rate (ln 2 ≈ 0.693) then predicts ≈ 9.6 K, so the margin
            // is ≈ 2.4 K.
            const double perLogRate = kBoltzmann_eV * Tm * Tm / E;
            // A zero, negative or non-finite E or Tm gives no usable scale, so the pair is not
            // judged.
            if (!(perLogRate > 0) || !std::isfinite(perLogRate))
                continue;
            const double logRatio = std::log(rates[b] / rates[a]);
            const double shift = second->Tm_K - first->Tm_K;
            const double margin = kShareOfShift * perLogRate *
                                  (logRatio == 0 ? std::numbers::ln2 : std::fabs(logRatio));
            std::optional<RateInconsistency::Kind> kind;
            if (logRatio == 0) {
                if (std::fabs(shift) > margin)
                    kind = RateInconsistency::Kind::MaximaApartAtOneRate;
            } else if (shift * logRatio < 0 && std::fabs(shift) > margin) {
                kind = RateInconsistency::Kind::MaximumAgainstRate;
            } else if (std::fabs(shift) < margin) {
                kind = RateInconsistency::Kind::MaximumDoesNotMove;
            }
            if (kind)
                found.push_back({*kind, a, b, first->Tm_K, second->Tm_K});
        }
    }
    return found;
}

}  // namespace tsc::analysis
