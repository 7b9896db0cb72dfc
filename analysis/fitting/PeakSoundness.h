#pragma once

#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/fitting/FitTypes.h"

// Whether each fitted peak is one a physicist can believe: high enough to
// matter, inside its ranges, its maximum on the measured curve, and not a twin
// of a neighbour. The thresholds are in FitLimits.h.
namespace tsc::analysis {

// A peak's shape as the model draws it, in the fit's scale.
struct PeakOutline {
    double Tm = 0, Im = 0;
    double T1 = 0, T2 = 0;      // where it is half its maximum, below and above Tm
    bool riseMeasured = false;  // T1 lies inside the data
    double halfWidth() const { return 0.5 * (T2 - T1); }
};

PeakOutline OutlineOf(const PeakParameters& peak, const PeakContext& context);

// What the soundness tests need beyond the peaks.
struct SoundnessLimits {
    double firstT = 0, lastT = 0;  // the measured range
    double top = 1;                // the curve's maximum, in the fit's scale
    double noise = 0;              // its scatter, in the fit's scale
    ValueRange energy_eV, frequency_per_s;
    ValueRange usualFrequency_per_s = kDefaultUsualFrequencyRange;
    bool fixE = false, fixV = false, fitOrder = false, fixB = false;
    bool fitWidth = false;  // each peak has a distribution of E of fitted width
};

// The limits of a fit of `data` solved with `solve`; `heightNoise` is the
// curve's unweighted scatter, what a peak's height is judged against.
SoundnessLimits LimitsOf(const FitData& data, double heightNoise, const SolveSettings& solve);

// Flags per peak, in the order of `peaks` (ErrorsUnknown is the error
// estimate's to add). Of two twins, the lower one is flagged.
std::vector<std::vector<PeakFlag>> JudgePeaks(const std::vector<PeakParameters>& peaks,
                                              const PeakContext& context,
                                              const SoundnessLimits& limits);

// Whether the data leave a fitted E undetermined: its standard error above
// kUndeterminedEnergyFraction of E, or unknown (NaN): an error the data cannot
// give fixes E no better than a large one.
bool EnergyUndetermined(double E_eV, double E_eV_stderr);

// `flag` added to `flags` unless it is there already.
void AddFlag(std::vector<PeakFlag>& flags, PeakFlag flag);

// Flags for which a peak is left out of a result rather than reported with a
// mark: it means nothing (a trace, a background in disguise, a twin).
bool MeansNothing(PeakFlag flag);

// Which of several doubtful peaks goes first: a trace before a twin before a
// maximum outside the data before a bound before a loose energy (0: never).
int Severity(PeakFlag flag);

}  // namespace tsc::analysis
