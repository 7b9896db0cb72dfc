#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/models/BackgroundModel.h"

// One least-squares problem over several curves of one sample: each curve's
// residuals (CurveCost, in its own scale) depend on the traps' shared E, log10 V
// and b, and on that curve's own log10 N per trap and background.
namespace tsc::analysis {

struct GlobalParameters {
    std::vector<PeakParameters> peaks;             // shared E, log10 V, b (log10 N unused)
    std::vector<std::vector<double>> log10N;       // [curve][peak]
    std::vector<std::vector<double>> backgrounds;  // [curve], in each curve's scale
    // Curve c's own parameters, as a single fit would hold them.
    CurveParameters CurveOf(std::size_t c) const;
    // Leaves peak k out of every curve.
    void RemovePeak(std::size_t k);
};

// One curve of the problem: its data (in its own scale) and its background.
struct GlobalCurveData {
    const FitData* data = nullptr;
    const BackgroundModel* background = nullptr;
    double heightNoise = 0;  // its scatter, unweighted, in its scale: what heights are judged by
};

// Held: E, V and b stay where they are and only the curves' own heights and
// backgrounds move.
enum class SharedValues { Free, Held };

// settings.placement must be ByFrequency.
SolveOutcome SolveTogether(const std::vector<GlobalCurveData>& curves,
                           const SolveSettings& settings, SharedValues shared,
                           GlobalParameters& parameters, const std::atomic<bool>* cancel);

// Standard errors (0 where held, NaN where the data do not determine them),
// from the whole problem's Jacobian scaled by the residual variance over all
// curves (RankRevealingCovariance.h).
struct GlobalErrors {
    std::vector<std::array<double, 3>> shared;  // per peak: E, log10 V, b
    std::vector<double> correlationEV;          // per peak: of E and log10 V; NaN when unknown
    std::vector<std::vector<double>> log10N;    // [curve][peak]
    std::vector<std::vector<double>> backgroundCovariance;  // [curve], row-major; NaN unknown
    bool someUnknown = false;
    int freeParameters = 0;
};

GlobalErrors EstimateGlobalErrors(const std::vector<GlobalCurveData>& curves,
                                  const SolveSettings& settings, GlobalParameters& parameters);

// Σ over the curves of each one's weighted residual sum of squares, in its own scale.
double GlobalResidualSumOfSquares(const std::vector<GlobalCurveData>& curves,
                                  const GlobalParameters& parameters);

}  // namespace tsc::analysis
