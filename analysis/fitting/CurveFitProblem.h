#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "analysis/models/BackgroundModel.h"
#include "analysis/models/PeakModels.h"

// One least-squares problem: a sum of peaks and a background against a curve,
// solved by Ceres with the models' exact derivatives.
namespace tsc::analysis {

// The curve in the fit's scale: currents divided by their maximum, so that the
// residuals are of order one whatever the unit (amperes, counts).
// With weights, each residual is w·(f − y); without, w = 1.
struct FitData {
    std::vector<double> T, y;
    std::vector<double> w;  // empty: every point counts alike
    PeakContext context;
};

struct CurveParameters {
    std::vector<PeakParameters> peaks;
    std::vector<double> background;
};

// How each peak's V is found. Its own parameter is the final form; before
// that, V can follow E so that the peak's maximum stays at a given temperature
// (E and N then find the peak's width and height without the peak wandering off
// to a neighbour's place), or so that the maximum is itself a parameter, which
// is better conditioned than V while the starting values are rough.
enum class PeakPlacement { ByFrequency, HoldMaxima, ByMaxima };

struct SolveSettings {
    bool fitOrder = false;  // b is a parameter (general order)
    // σ of each peak's Gaussian distribution of E is a parameter, in b's
    // place (first order only; b stays 1).
    bool fitWidth = false;
    ValueRange energy_eV = kDefaultEnergyRange;
    ValueRange frequency_per_s = kDefaultFrequencyRange;
    // Where V is usual for a trap: only judged (PeakSoundness), never a bound.
    ValueRange usualFrequency_per_s = kDefaultUsualFrequencyRange;
    bool fixE = false, fixV = false, fixB = false;
    PeakPlacement placement = PeakPlacement::ByFrequency;
    std::vector<double> maxima;  // K, one per peak, unless ByFrequency
    int maxIterations = 200;
    // With bounds, Ceres can follow each step with a line search along the
    // projected step, which costs a Jacobian per step; it rescues some hard
    // starts and is otherwise wasted.
    bool careful = false;
    // Only the ranking of this solve matters: it may stop short of the last
    // digits (SolverOptions).
    bool rough = false;
};

struct SolveOutcome {
    double cost = 0;  // ½·Σ residual², in the fit's scale
    bool converged = false;
    int iterations = 0;  // steps taken, successful or not; 0 when it could not start
};

// Improves `parameters` in place. Throws FitCancelled once *cancel is true.
SolveOutcome SolveCurve(const FitData& data, const BackgroundModel& background,
                        const SolveSettings& settings, CurveParameters& parameters,
                        const std::atomic<bool>* cancel);

// Standard errors of E, log10 V, log10 N, b (σ_E when fitWidth) per peak (0 where held, NaN where
// the data do not determine the parameter), the correlation of each peak's E
// and log10 V, and the background's covariance (NaN entries where not
// determined), from the Jacobian and the residuals at the solution
// (RankRevealingCovariance.h). Directions the data do not determine are found from the
// eigenvalues of the column-scaled normal matrix; only the parameters that
// take part in them lose their errors.
struct ParameterErrors {
    std::vector<std::array<double, 4>> peaks;
    std::vector<double> correlationEV;         // per peak; NaN when unknown
    std::vector<double> backgroundCovariance;  // row-major; empty when unavailable
    bool someUnknown = false;                  // a free parameter got no error
};

ParameterErrors EstimateErrors(const FitData& data, const BackgroundModel& background,
                               const SolveSettings& settings, CurveParameters& parameters);

// N also carries the curve's unit (counts, or amperes of any size): log10 N
// lies within 60 decades either side of the N whose peak would be as high as
// the curve with V = 1/s.
ValueRange Log10DensityRange(const PeakContext& context);

// The number of parameters the fit adjusts.
int FreeParameterCount(const SolveSettings& settings, const BackgroundModel& background, int peaks);

// The model's curve (peaks and background) at the data's temperatures.
std::vector<double> ModelCurve(const FitData& data, const BackgroundModel& background,
                               const CurveParameters& parameters);

// Weighted residual sum of squares of `parameters` against the data.
double ResidualSumOfSquares(const FitData& data, const BackgroundModel& background,
                            const CurveParameters& parameters);

}  // namespace tsc::analysis
