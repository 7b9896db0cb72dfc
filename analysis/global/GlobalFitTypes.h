#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/RateConsistency.h"
#include "analysis/methods/HeatingRateMethod.h"

// What a fit over several curves of one sample (one per heating rate) gives:
// each trap's E, V and b shared by all curves, and per curve its own heights
// and background. Facts only; presentation/GlobalFitReport.h writes them.
namespace tsc::analysis {

struct GlobalCurveResult {
    std::string source;  // the file, as the user named it
    double heatingRate_K_per_min = 0;
    // Per shared peak, in the order of GlobalFitResult::peaks.
    std::vector<double> N_per_cm2, N_per_cm2_stderr;
    std::vector<double> Tm_K, Im;  // each peak's maximum at this curve's rate
    BackgroundResult background;
    std::size_t points = 0;
    double fom_percent = 0;  // 100·Σ|y − f| / Σy over this curve
    double r_squared = 0;    // 1 − Σ(y − f)²/Σ(y − ȳ)² over this curve
    // The curves on the measured temperatures, for the CSV.
    std::vector<double> T, measured, fitted, residual;
    std::vector<std::vector<double>> components;  // one per peak
};

struct GlobalFitResult {
    // As asked, with the background and peak count chosen filled in;
    // heatingRate_K_per_min is the first curve's.
    FitSettings settings;
    // With --peaks auto: the count each curve's own fit chose, in curve order.
    std::vector<int> singleFitPeakCounts;
    // Shared per trap, sorted by Tm on the first curve: E, V, b with their
    // errors, correlation_E_V and flags; N, Tm and Im as on the first curve.
    std::vector<PeakResult> peaks;
    std::vector<GlobalCurveResult> curves;
    std::size_t points = 0;  // over all curves
    double fom_percent = 0;  // 100·Σ|y − f| / Σy over all curves, each in its own scale
    // 1 − Σ(y − f)²/Σ(y − ȳ)² over all curves, each in its own scale about its own mean.
    double r_squared = 0;
    double reduced_chi_squared =
        0;  // Σ over curves of (weighted residual / curve's max)² / (n − p)
    bool converged = false;
    int iterations = 0;
    double seconds = 0;
    std::vector<FitWarning> warnings;
    // The heating-rate method on the maxima of each curve's own fit, beside
    // the shared values (fits that share nothing, so that it is a check);
    // nullopt where it does not apply (all curves at one rate) or a curve's
    // own fit did not resolve every shared peak.
    std::optional<HeatingRateResult> heatingRateMethod;
    // Why heatingRateMethod is missing, where it is.
    enum class CrossCheckMissing {
        OneRate,        // every curve at one rate: the maxima do not move
        OwnFitsDiffer,  // a curve's own fit did not resolve every shared peak where it lies
    };
    std::optional<CrossCheckMissing> crossCheckMissing;
    // Curves whose maxima do not move with their rates as kinetics requires.
    std::vector<RateInconsistency> rateInconsistencies;
};

// Why a fit over several curves cannot start or found nothing to share.
class GlobalFitError : public std::runtime_error {
public:
    enum class Kind {
        TooFewCurves,           // `count` curves; at least 2 needed
        RatesDoNotMatchCurves,  // `count` heating rates for `curves` curves
        StartsNotAccepted,      // starting peaks name one curve's maxima, not several
        CurveNotFittable,       // curve `curve` cannot be fitted alone: `cause`
        NoPeakFound,            // no curve's own fit found a peak
    };
    explicit GlobalFitError(Kind kind) : std::runtime_error("global fit error"), m_kind(kind) {}
    Kind kind() const { return m_kind; }

    std::size_t count = 0, curves = 0, curve = 0;
    std::optional<FitError> cause;

private:
    Kind m_kind;
};

}  // namespace tsc::analysis
