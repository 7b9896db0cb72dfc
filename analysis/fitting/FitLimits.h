#pragma once

#include <optional>
#include <string_view>

// The fit's limits and the names of its choices, written once: the fit, the
// command line's options, the window's page and the reports all use these.
namespace tsc::analysis {

enum class PeakOrder { First, Second, General };
enum class BackgroundKind { None, Constant, Linear, Exponential };
// How each point counts: equally, or as a count whose variance is itself.
enum class Weighting { None, Poisson };
// What a first-order peak stands for: trapped charge released with V, or a
// Debye relaxation of dipoles with τ0 = 1/V and the polarization q·N.
enum class PeakKind { Trap, Dipole };
// Each peak one E, or a Gaussian distribution of E about it (first order only).
enum class PeakDistribution { None, Gaussian };

// A closed interval of allowed values.
struct ValueRange {
    double low = 0, high = 0;
    bool operator==(const ValueRange&) const = default;
};

// At most this many peaks, given or chosen.
inline constexpr int kMostPeaks = 13;

// E from shallow traps of cryogenic TSC (0.02 eV at 20 K) to the deepest glow
// peaks. The energy alone says little; the frequency range is what keeps a broad
// background from passing for a trap.
inline constexpr ValueRange kDefaultEnergyRange{0.01, 5};  // eV
// Frequency factors of localised traps lie at about 1e8–1e16 s⁻¹ (some deep LiF
// peaks near 1e20); a "peak" with V of 0.01–100 s⁻¹ spread over hundreds of
// kelvin is the background. The lower end leaves shallow cryogenic traps room.
inline constexpr ValueRange kDefaultFrequencyRange{1e3, 1e25};  // s⁻¹
// Within the fit's range, the frequency factors a localised trap usually has:
// a peak outside them is flagged as unusual and counts as unsound in the
// search (a broad hump of V ≈ 1e3 s⁻¹ standing for a background, or a narrow
// V ≈ 1e24 s⁻¹ sliver). Shallow cryogenic traps may need a wider range.
inline constexpr ValueRange kDefaultUsualFrequencyRange{1e5, 1e20};  // s⁻¹
// A Debye relaxation's τ0 is 1e-12 to 1e-16 s for local (β, γ) relaxations, and
// the apparent τ0 of a glass transition (α, E of 2 eV and more) lies far below,
// to 1e-40 s: dipole peaks get a range that does not judge them as traps.
inline constexpr ValueRange kDipoleFrequencyRange{1e3, 1e60};       // s⁻¹
inline constexpr ValueRange kDipoleUsualFrequencyRange{1e5, 1e55};  // s⁻¹
// The general order's b: from 1, where it is the first order exactly, so that a
// general-order fit contains the first-order one, to at most 3.
inline constexpr ValueRange kOrderRange{1, 3};
// σ of a Gaussian distribution of E: from 0, where the peak is one level, to
// 0.5 eV, beyond which a "peak" spans the whole of any curve. A distribution
// starts at 0.03 eV, about k·T at room temperature: at 0 its slope by σ is 0,
// and the solver would never leave it.
inline constexpr ValueRange kWidthRange{0, 0.5};  // eV
inline constexpr double kStartingWidth_eV = 0.03;

// A result is ordinary only if every peak passes these tests (PeakSoundness.h).
// A peak lower than this fraction of the curve's maximum is a trace …
inline constexpr double kNegligibleHeightFraction = 0.003;
// … or lower than this many noise standard deviations.
inline constexpr double kNegligibleHeightNoise = 2;
// Two maxima closer than this are one peak seen twice (the usual 3 K), or,
// for narrow peaks, closer than this fraction of their mean half-width.
inline constexpr double kTwinDistance_K = 3;
inline constexpr double kTwinHalfWidthFraction = 0.25;
// A peak whose E has a standard error above this fraction of E is not
// determined by the data (two overlapping peaks trading width and height).
inline constexpr double kUndeterminedEnergyFraction = 0.15;
// A parameter this close to an end of its range, in its own scale, counts as
// stopped there. The solver leaves a value that a bound holds on the bound or
// within parts in 1e4 of it (E = 0.89985 with a bound at 0.9); a free value
// that comes within 0.1 % of a bound by chance is rare, and then the bound
// cuts its error bar anyway. The width of the range plays no part, so a wide
// range never flags a free value.
inline constexpr double kAtBoundEnergyRelative = 1e-3;    // of E
inline constexpr double kAtBoundFrequencyDecades = 1e-3;  // of log10 V
inline constexpr double kAtBoundOrder = 1e-3;             // of b
// A width below this is no distribution a curve could show (k·T is 0.02 eV and
// more): the peak is one level.
inline constexpr double kAtBoundWidth_eV = 1e-3;

// Residuals with a run of one sign this many of its neighbourhood's noise
// standard deviations strong (ResidualStructure.h) show what an added peak or
// a restart would take up: the fit may have stopped short of its optimum. At
// the optimum of a correct model the strongest run is about 3 to 4.
inline constexpr double kResidualStructureSignificance = 6;
// A sound fit whose residual sum of squares is more than this many times that
// of a converged unsound one misses much of the curve and helps no one: the
// unsound fit is the answer, with its doubtful peaks marked.
inline constexpr double kMissedResidualFactor = 10;

// Names as the command line takes them and the reports write them.
std::string_view OrderName(PeakOrder order);              // "first", "second", "general"
std::string_view BackgroundName(BackgroundKind kind);     // "none" … "exponential"
std::string_view BackgroundFormula(BackgroundKind kind);  // "", "A", "A + B·T", "A + B·exp(T/C)"
std::string_view WeightingName(Weighting weighting);      // "none", "poisson"
std::string_view PeakKindName(PeakKind kind);             // "trap", "dipole"
std::string_view DistributionName(PeakDistribution d);    // "none", "gaussian"
std::optional<PeakOrder> OrderFromName(std::string_view name);
std::optional<BackgroundKind> BackgroundFromName(std::string_view name);
std::optional<Weighting> WeightingFromName(std::string_view name);
std::optional<PeakKind> PeakKindFromName(std::string_view name);
std::optional<PeakDistribution> DistributionFromName(std::string_view name);

// The order b a peak of this order starts from (1.5 for the general order).
double StartingOrder(PeakOrder order);

}  // namespace tsc::analysis
