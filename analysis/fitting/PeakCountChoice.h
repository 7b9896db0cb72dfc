#pragma once

#include <map>

#include "analysis/fitting/FitSearch.h"

// How many peaks a curve supports: one more at a time, each added where the
// residuals of the fit with one fewer show structure larger than the noise,
// until one more does not pay for itself by the information criterion or
// means nothing by the soundness tests.
namespace tsc::analysis {

// Bayesian information criterion n·ln(RSS/n) + p·ln n of a fit with `parameters`
// free parameters. RSS/n is held at or above the curve's own noise variance (and
// 1e-10, a residual of 1e-5 of the maximum: no measurement is that precise):
// a peak that only fits the noise, or the last digits of a computed curve, must
// not count as a better model.
double InformationCriterion(double cost, std::size_t points, int parameters, double noise);

// Whether the residuals of `attempt` still show a run of one sign beyond the
// noise, where a further peak could go.
bool StructureLeft(const StartSearch& search, const Attempt& attempt);

// Whether the residuals of `attempt` are far above the curve's own noise (their
// root mean square beyond kFarAboveNoise deviations): the model misses
// whole features of the curve, not its scatter.
inline constexpr double kFarAboveNoise = 3;
bool FarAboveNoise(const StartSearch& search, const Attempt& attempt);

// Whether an unsound fit should be the answer in place of a sound one: the
// sound fit misses much of the curve (its residual sum of squares more than
// kMissedResidualFactor times the converged unsound one's, read off the two
// criteria), and the better fit is shown with its doubtful peaks marked.
bool UnsoundOutweighs(const Attempt& unsound, double unsoundCriterion, double soundCriterion,
                      std::size_t points);

inline constexpr int kMostUnsoundCounts = 3;

// How far ChoosePeakCount follows unsound fits, and what it hands back.
struct CountSearch {
    // When given, receives each count's fit as the search found it, sound or
    // not: the seeds of a richer model's fits.
    std::map<int, Attempt>* tried = nullptr;
    // Up to this many counts past the best sound one, an unsound fit nested
    // in the fewer peaks' is followed by a search from the curve's own starts.
    int searchedCounts = kMostUnsoundCounts;
    // Go on up to as many peaks as the curve's own candidates while the
    // residuals stay far above the noise.
    bool untilShownPeaks = true;
};

// The best sound fit with as many peaks as the curve supports (at most
// `mostPeaks`; none when nothing stands out of the noise). While every fit is
// unsound the search goes on for kMostUnsoundCounts counts past the best sound
// one, and further as `how` says.
Attempt ChoosePeakCount(StartSearch& search, int mostPeaks, const CountSearch& how = {});

// The criterion of an attempt in its search.
double CriterionOf(const StartSearch& search, const Attempt& attempt);

}  // namespace tsc::analysis
