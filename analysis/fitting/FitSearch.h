#pragma once

#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "analysis/features/PeakFinder.h"
#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/fitting/StartingValues.h"

// The search over starting points for a given number of peaks: several starts,
// fitted in parallel on all cores, and the best sound result kept (a result
// whose peaks all mean something beats a lower residual with a dead or twin
// peak in it). A fit of K peaks also starts from the fit of K − 1 plus one, so
// that more peaks never end worse.
namespace tsc::analysis {

// One fitted set of parameters and what it cost.
struct Attempt {
    CurveParameters parameters;
    double cost = std::numeric_limits<double>::infinity();  // ½·Σ (weighted residual)²
    bool converged = false;
    int iterations = 0;
    bool sound = false;  // no peak of it means nothing (PeakSoundness.h)
    int peakCount() const { return static_cast<int>(parameters.peaks.size()); }
};

// The search's order of preference: sound before unsound, then the lower residual.
bool Better(const Attempt& a, const Attempt& b);

// Where a long fit is, for a progress line.
struct FitProgress {
    enum class Step { Starts, Polish, Errors } step = Step::Starts;
    int peaks = 0;   // the number of peaks being fitted
    int start = 0;   // the starts begun so far …
    int starts = 0;  // … of this many
};
using ProgressReport = std::function<void(const FitProgress&)>;

// What one search works on; fixed while it runs.
struct SearchContext {
    const FitData* data = nullptr;
    const BackgroundModel* background = nullptr;
    SolveSettings solve;  // order, held parameters, ranges
    double startingOrder = 1;
    double startingWidth = 0;  // σ_E of every new peak, eV (a distribution of E)
    double noise = 0;          // the data's scatter, in the fit's weighted scale
    double heightNoise = 0;    // the same unweighted: what a peak's height is judged against
    PeakSearch candidates;
    const std::atomic<bool>* cancel = nullptr;
    const ProgressReport* progress = nullptr;
};

class StartSearch {
public:
    explicit StartSearch(SearchContext context);

    // K peaks: from the curve's candidates and, if `fewer` is given (or
    // there are not K candidates), from the fit of one peak fewer plus one
    // where the residuals show most.
    Attempt FitCount(int K, const Attempt* fewer = nullptr);
    // The user's starting points; E left 0 is taken from the nearest candidate.
    Attempt FitStarts(const std::vector<PeakStart>& starts);
    // One full solve from complete parameters.
    Attempt Polish(CurveParameters parameters, int maxIterations = 200);
    // The same parameters with the peaks that mean nothing left out, refitted
    // until every peak is sound; what was dropped goes to `dropped`.
    Attempt DropUnsound(Attempt attempt, std::vector<FitWarning>& dropped);

    // Each peak's flags, from its shape and place (Judge) and, with
    // `withErrors`, from the errors of its energy.
    std::vector<std::vector<PeakFlag>> Judge(const CurveParameters& parameters) const;
    std::vector<std::vector<PeakFlag>> Flags(CurveParameters& parameters) const;
    // Residuals no larger than the curve's own scatter.
    bool Good(const Attempt& a) const;
    const SearchContext& context() const { return m_context; }

private:
    // Careful: each step followed by a line search (SolverOptions).
    enum class Stepping { Plain, Careful };
    Attempt FitFrom(const std::vector<PeakGuess>& guesses, Stepping stepping);
    Attempt Finish(Attempt a);
    Attempt BestOf(std::vector<std::function<Attempt()>> jobs, int K);
    std::vector<PeakGuess> PlacesOf(const CurveParameters& parameters) const;
    std::vector<CurveParameters> NestedStarts(const Attempt& fewer) const;
    void CheckCancel() const;

    SearchContext m_context;
    std::map<int, Attempt> m_byCount;
};

// Runs the jobs on up to as many threads as the machine has cores; the first
// exception any job throws is rethrown here once all have ended.
void RunInParallel(const std::vector<std::function<void()>>& jobs);

}  // namespace tsc::analysis
