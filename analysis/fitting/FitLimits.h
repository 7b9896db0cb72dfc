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
// The general order's b: above 1 (1 itself is the first order) and at most 3.
inline constexpr ValueRange kOrderRange{1.001, 3};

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
// A parameter within this fraction of its range's width (on the log scale for
// V) of either end counts as stopped there.
inline constexpr double kAtBoundFraction = 1e-4;
// A sound fit whose residual sum of squares is more than this many times that
// of a converged unsound one misses much of the curve and helps no one: the
// unsound fit is the answer, with its doubtful peaks marked.
inline constexpr double kMissedResidualFactor = 10;

// Names as the command line takes them and the reports write them.
std::string_view OrderName(PeakOrder order);              // "first", "second", "general"
std::string_view BackgroundName(BackgroundKind kind);     // "none" … "exponential"
std::string_view BackgroundFormula(BackgroundKind kind);  // "", "A", "A + B·T", "A + B·exp(T/C)"
std::string_view WeightingName(Weighting weighting);      // "none", "poisson"
std::optional<PeakOrder> OrderFromName(std::string_view name);
std::optional<BackgroundKind> BackgroundFromName(std::string_view name);
std::optional<Weighting> WeightingFromName(std::string_view name);

// The order b a peak of this order starts from (1.5 for the general order).
double StartingOrder(PeakOrder order);

}  // namespace tsc::analysis
