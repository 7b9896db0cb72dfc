#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/fitting/FitLimits.h"

// The plain values between the fitting steps: what the user asks for, and what
// the fit found. The window and the command line fill and read the same structs.
// Nothing here is a sentence: errors and warnings carry a kind and their facts,
// and presentation/FitMessages.h says them in English or Japanese.
namespace tsc::analysis {

// A user's starting point for one peak: its maximum temperature and, if known
// (> 0), its activation energy.
struct PeakStart {
    double Tm_K = 0;
    double E_eV = 0;
    bool operator==(const PeakStart&) const = default;
};

struct FitSettings {
    double heatingRate_K_per_min = 2;  // B, as in the window's field
    double area_mm2 = 1;               // S, for the trap density N
    std::optional<int> peakCount;      // 1 to kMostPeaks; nullopt: as many as the curve supports
    PeakOrder order = PeakOrder::First;
    // nullopt: none, constant or exponential, whichever the curve supports.
    std::optional<BackgroundKind> background;
    std::vector<PeakStart> starts;  // empty: found from the curve
    bool fixE = false;              // hold E at its starting value
    bool fixV = false;              // hold V at its starting value
    bool fixB = false;              // hold the order b at its starting value (general order)
    ValueRange energy_eV = kDefaultEnergyRange;           // where E may lie
    ValueRange frequency_per_s = kDefaultFrequencyRange;  // where V may lie
    // V outside this range is unusual for a trap (flagged, unsound in the search).
    ValueRange usualFrequency_per_s = kDefaultUsualFrequencyRange;
    Weighting weights = Weighting::None;
    // How the reports name the peaks' parameters; the fit is the same.
    PeakKind kind = PeakKind::Trap;
    // Gaussian: each peak's E spread with a fitted width σ (first order only).
    PeakDistribution distribution = PeakDistribution::None;
    bool operator==(const FitSettings&) const = default;
};

// Why a fitted peak is not an ordinary result.
enum class PeakFlag {
    NegligibleHeight,    // its maximum is a trace of the curve's
    EnergyAtLowerBound,  // E, V or b stopped at an end of its allowed range
    EnergyAtUpperBound,
    FrequencyAtLowerBound,
    FrequencyAtUpperBound,
    OrderAtUpperBound,
    WidthAtLowerBound,   // σ of its distribution of E is 0: the peak is one level
    WidthAtUpperBound,   // σ stopped at the end of its range
    MaximumOutsideData,  // its maximum lies outside the measured range
    FrequencyUnusual,    // V lies outside the range usual for localised traps
    TwinOfNeighbour,     // so close to another peak that the data cannot tell them apart
    EnergyUndetermined,  // E's error is a large part of E: the data do not fix this peak
    ErrorsUnknown,       // the data do not determine some of its parameters
    ResidualStructure,   // the residuals under it show structure: its errors may be too small
};

struct PeakResult {
    PeakOrder order = PeakOrder::First;
    double b = 1;  // kinetic order: 1, 2, or the fitted general order
    // Standard errors: 0 for a held value, NaN where the data do not determine it.
    double b_stderr = 0;
    double E_eV = 0, E_eV_stderr = 0;
    // σ of the Gaussian distribution of E about E_eV; 0 (error NaN) without one.
    double E_width_eV = 0, E_width_eV_stderr = std::numeric_limits<double>::quiet_NaN();
    double V_per_s = 0, V_per_s_stderr = 0;
    double N_per_cm2 = 0, N_per_cm2_stderr = 0;
    double correlation_E_V = std::numeric_limits<double>::quiet_NaN();  // of E and log V
    double Tm_K = 0;              // the fitted component's own maximum
    double Im = 0;                // its current there
    std::vector<PeakFlag> flags;  // empty for a sound peak
};

struct BackgroundResult {
    BackgroundKind kind = BackgroundKind::None;
    std::vector<double> values;   // A; A, B; or A, B, C of A + B·T or A + B·exp(T/C)
    std::vector<double> stderrs;  // beside each value
};

// What a reader of the result must know besides the numbers.
struct FitWarning {
    enum class Kind {
        PeakDropped,           // a peak at Tm_K was left out for `flag` (given K, or auto)
        PeakFlagged,           // peak `peak` is kept though `flag` (the user placed it)
        FewerPeaksThanAsked,   // `asked` peaks were asked for, `found` are sound
        NoPeakFound,           // nothing stands above the background and the noise
        NothingSound,          // the curve has structure, but every peak fitted to it meant nothing
        SomeErrorsUnknown,     // some standard errors could not be estimated
        NotConverged,          // the solver stopped before it converged
        ResultAtBounds,        // every peak ended at a bound of its range: nonsense
        ModelDoesNotDescribe,  // fom_percent, r_squared (NaN: cannot be worked out) say so
        Overflow,              // peak `peak` (at Tm_K): its N or Im is beyond a double's range
        ResidualStructure,     // the residuals near Tm_K show structure far beyond the noise
    };
    Kind kind = Kind::PeakDropped;
    PeakFlag flag = PeakFlag::NegligibleHeight;
    int peak = 0;  // 1-based index into the result's peaks; 0 when none
    double Tm_K = std::numeric_limits<double>::quiet_NaN();
    int asked = 0, found = 0;
    // ModelDoesNotDescribe's figures (NaN there where they cannot be worked out);
    // 0 in the other kinds, so that warnings compare equal.
    double fom_percent = 0, r_squared = 0;
    // In a fit over several curves, the curves (0-based) on which the peak
    // showed `flag`, or whose figures ModelDoesNotDescribe gives; empty where
    // the warning concerns the shared values or the one curve fitted.
    std::vector<int> curves = {};
    bool operator==(const FitWarning&) const = default;
};

struct FitResult {
    std::string source;    // the curve's file, as the user named it
    FitSettings settings;  // what was asked, with the chosen background and peak count filled in
    std::vector<PeakResult> peaks;  // sorted by Tm
    BackgroundResult background;
    std::size_t points = 0;
    double fom_percent = 0;  // 100·Σ|y − f| / Σy, unweighted
    double r_squared = 0;
    // Σ(w·(y − f))²/(n − p), with y and f in units of the curve's maximum.
    double reduced_chi_squared = 0;
    double noise = 0;  // the curve's own scatter, in its unit
    bool converged = false;
    int iterations = 0;
    double seconds = 0;  // the fit's own time
    std::vector<FitWarning> warnings;
    // The curves on the measured temperatures, for plotting and the CSV.
    std::vector<double> T, measured, fitted, residual;
    std::vector<std::vector<double>> components;  // one per peak, in the order of `peaks`
};

// Why a fit cannot start. The facts that matter for each kind are filled in.
class FitError : public std::runtime_error {
public:
    enum class Kind {
        CountsDiffer,            // `count` temperatures, `needed` currents
        TooFewPoints,            // `count` points, `needed` at least (`peaks` when > 0)
        PointNotFinite,          // point `index`
        TemperatureNotPositive,  // point `index`
        TemperatureNotRising,    // at point `index`
        NoPositiveCurrent,       // none above 0, some below
        CurrentsAllZero,
        HeatingRateInvalid,
        AreaInvalid,
        PeakCountInvalid,         // `count`, allowed 1 to `needed`
        StartsDoNotMatch,         // `peaks` asked, `count` starts given
        StartWithoutTm,           // start `index` has an energy but no temperature
        TooManyStarts,            // `count`, at most `needed`
        StartOutsideCurve,        // `value` K outside `low` to `high` K
        StartEnergyOutsideRange,  // `value` eV outside `low` to `high` eV
        EnergyRangeInvalid,       // `low` to `high`
        FrequencyRangeInvalid,    // `low` to `high`
        // A distribution of E asked with an order other than the first.
        DistributionNeedsFirstOrder,
    };
    explicit FitError(Kind kind) : std::runtime_error("fit error"), m_kind(kind) {}
    Kind kind() const { return m_kind; }

    std::size_t index = 0, count = 0, needed = 0;
    int peaks = 0;
    double value = 0, low = 0, high = 0;

private:
    Kind m_kind;
};

// Thrown when `cancel` became true during the fit.
class FitCancelled : public std::runtime_error {
public:
    FitCancelled() : std::runtime_error("fit cancelled") {}
};

}  // namespace tsc::analysis
