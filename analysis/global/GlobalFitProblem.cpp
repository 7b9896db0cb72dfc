/*
 * Sets up and solves one Ceres problem over all curves. E, log10 V and b of each peak are single
 * parameter blocks shared by every curve's residual block, while log10 N and the background are
 * per curve. BuildProblem clamps the starts into their bounds and adds the blocks. SolveTogether
 * and EstimateGlobalErrors each build a fresh problem over the same GlobalParameters and change
 * its values in place. The error estimate lays out one covariance column per free value and maps
 * each column back to a shared slot, a height or a background parameter.
 */
#include "analysis/global/GlobalFitProblem.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/features/CurveNoise.h"
#include "analysis/fitting/CurveCost.h"
#include "analysis/fitting/RankRevealingCovariance.h"

namespace tsc::analysis {

namespace {

// A non-finite start such as NaN or ±inf falls to the low end of the range.
double Clamped(double value, ValueRange range) {
    return std::isfinite(value) ? std::clamp(value, range.low, range.high) : range.low;
}

// V is fitted as log10 V, so its bounds are the logs of the frequency bounds.
ValueRange Log10FrequencyRange(const SolveSettings& s) {
    return {std::log10(s.frequency_per_s.low), std::log10(s.frequency_per_s.high)};
}

// Each value bounded here is its own one-double block, so only coordinate 0 is set.
void Bound(ceres::Problem& problem, double* x, ValueRange range) {
    problem.SetParameterLowerBound(x, 0, range.low);
    problem.SetParameterUpperBound(x, 0, range.high);
}

// Every start inside its bounds (Ceres starts only from a feasible point),
// one residual block per curve, the bounds, and the held blocks.
void BuildProblem(ceres::Problem& problem, const std::vector<GlobalCurveData>& curves,
                  const SolveSettings& settings, SharedValues shared, GlobalParameters& p) {
    const bool holdShared = shared == SharedValues::Held;
    const ValueRange log10V = Log10FrequencyRange(settings);
    for (PeakParameters& peak : p.peaks) {
        peak.E_eV = Clamped(peak.E_eV, settings.energy_eV);
        peak.log10V = Clamped(peak.log10V, log10V);
        // b is clamped only when the order is fitted; otherwise it stays as given and is held
        // below.
        if (settings.fitOrder)
            peak.b = Clamped(peak.b, kOrderRange);
    }
    const int K = static_cast<int>(p.peaks.size());
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const BackgroundModel& background = *curves[c].background;
        const ValueRange log10N = Log10DensityRange(curves[c].data->context);
        std::vector<double*> blocks;
        for (int k = 0; k < K; ++k) {
            p.log10N[c][k] = Clamped(p.log10N[c][k], log10N);
            // For each peak the blocks go E, log10 V, this curve's log10 N, b. The shared three
            // are the same addresses on every curve, which is what ties the curves together.
            blocks.insert(blocks.end(),
                          {&p.peaks[k].E_eV, &p.peaks[k].log10V, &p.log10N[c][k], &p.peaks[k].b});
        }
        // The background's m values form one block, added only when m > 0, so a background without
        // parameters adds no empty block.
        const int m = background.parameterCount();
        std::vector<double>& own = p.backgrounds[c];
        own.resize(static_cast<std::size_t>(m));
        for (int j = 0; j < m; ++j)
            own[j] = std::clamp(own[j], background.LowerBound(j), background.UpperBound(j));
        if (m > 0)
            blocks.push_back(own.data());
        // Ceres by default owns and deletes the cost function. A null loss function means plain
        // squared residuals.
        problem.AddResidualBlock(
            new CurveCost(*curves[c].data, background, K, PeakPlacement::ByFrequency), nullptr,
            blocks);
        // Bounds are set after the residual block, because Ceres accepts bounds only on blocks
        // already in the problem.
        for (int k = 0; k < K; ++k)
            Bound(problem, &p.log10N[c][k], log10N);
        for (int j = 0; j < m; ++j) {
            // Only finite background bounds are passed on, so an unbounded side stays open.
            if (std::isfinite(background.LowerBound(j)))
                problem.SetParameterLowerBound(own.data(), j, background.LowerBound(j));
            if (std::isfinite(background.UpperBound(j)))
                problem.SetParameterUpperBound(own.data(), j, background.UpperBound(j));
        }
    }
    for (PeakParameters& peak : p.peaks) {
        Bound(problem, &peak.E_eV, settings.energy_eV);
        Bound(problem, &peak.log10V, log10V);
        if (settings.fitOrder)
            Bound(problem, &peak.b, kOrderRange);
        // With SharedValues::Held, E, V and b are all constant and only heights and backgrounds
        // move.
        if (holdShared || settings.fixE)
            problem.SetParameterBlockConstant(&peak.E_eV);
        if (holdShared || settings.fixV)
            problem.SetParameterBlockConstant(&peak.log10V);
        // b sits in every residual block even for first order, so it must be held when it is not
        // fitted.
        if (holdShared || !settings.fitOrder || settings.fixB)
            problem.SetParameterBlockConstant(&peak.b);
    }
}

}  // namespace

// Returns one curve's view: the shared peaks with this curve's log10 N in place of theirs, and its
// own background.
CurveParameters GlobalParameters::CurveOf(std::size_t c) const {
    CurveParameters own;
    own.peaks = peaks;
    for (std::size_t k = 0; k < peaks.size(); ++k)
        own.peaks[k].log10N = log10N[c][k];
    own.background = backgrounds[c];
    return own;
}

// Heights are erased from every curve at the same index, so peak k stays aligned across curves.
// Backgrounds are untouched.
void GlobalParameters::RemovePeak(std::size_t k) {
    peaks.erase(peaks.begin() + static_cast<std::ptrdiff_t>(k));
    for (std::vector<double>& heights : log10N)
        heights.erase(heights.begin() + static_cast<std::ptrdiff_t>(k));
}

SolveOutcome SolveTogether(const std::vector<GlobalCurveData>& curves,
                           const SolveSettings& settings, SharedValues shared,
                           GlobalParameters& parameters, const std::atomic<bool>* cancel) {
    SilenceSolverLog();
    ceres::Problem problem;
    BuildProblem(problem, curves, settings, shared, parameters);

    // Clamping in BuildProblem and the solve both write into `parameters`.
    return RunSolver(SolverOptions(settings.maxIterations, false), problem, cancel);
}

// Each curve's sum is in its own scale, so each curve weighs in by its shape rather than its
// current.
double GlobalResidualSumOfSquares(const std::vector<GlobalCurveData>& curves,
                                  const GlobalParameters& parameters) {
    double sum = 0;
    for (std::size_t c = 0; c < curves.size(); ++c)
        sum += ResidualSumOfSquares(*curves[c].data, *curves[c].background, parameters.CurveOf(c));
    return sum;
}

GlobalErrors EstimateGlobalErrors(const std::vector<GlobalCurveData>& curves,
                                  const SolveSettings& settings, GlobalParameters& parameters) {
    SilenceSolverLog();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::size_t K = parameters.peaks.size();
    GlobalErrors errors;
    // A held value has no error whether or not the others can be estimated.
    const bool holdsB = !settings.fitOrder || settings.fixB;
    // Every value starts unknown (NaN) and is replaced only where the covariance determines it.
    errors.shared.assign(
        K, {settings.fixE ? 0.0 : nan, settings.fixV ? 0.0 : nan, holdsB ? 0.0 : nan});
    errors.correlationEV.assign(K, nan);
    errors.log10N.assign(curves.size(), std::vector<double>(K, nan));
    for (const GlobalCurveData& curve : curves) {
        const int m = curve.background->parameterCount();
        errors.backgroundCovariance.emplace_back(static_cast<std::size_t>(m * m), nan);
    }
    // someUnknown stays true if the covariance cannot be formed at all.
    errors.someUnknown = true;

    ceres::Problem problem;
    // Built with free shared values, so the only constant blocks are those the settings fix.
    BuildProblem(problem, curves, settings, SharedValues::Free, parameters);
    // The free columns, each with its place in the result: a shared slot
    // (curve −1; 0 E, 1 log10 V, 2 b), a height (curve, peak) or a
    // background's parameter (curve, −1 − index).
    struct Column {
        int curve, peak, slot;
    };
    std::vector<Column> columns;
    ceres::Problem::EvaluateOptions options;
    // Columns run over the shared values of all peaks first, then, per curve, its heights and then
    // its background parameters. This is also the order of parameter_blocks.
    for (std::size_t k = 0; k < K; ++k) {
        double* shared[] = {&parameters.peaks[k].E_eV, &parameters.peaks[k].log10V,
                            &parameters.peaks[k].b};
        for (int s = 0; s < 3; ++s)
            if (!problem.IsParameterBlockConstant(shared[s])) {
                options.parameter_blocks.push_back(shared[s]);
                columns.push_back({-1, static_cast<int>(k), s});
            }
    }
    std::size_t points = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        points += curves[c].data->T.size();
        for (std::size_t k = 0; k < K; ++k) {
            options.parameter_blocks.push_back(&parameters.log10N[c][k]);
            columns.push_back({static_cast<int>(c), static_cast<int>(k), 0});
        }
        const int m = curves[c].background->parameterCount();
        if (m > 0)
            options.parameter_blocks.push_back(parameters.backgrounds[c].data());
        // A background column carries peak −1 and its parameter index in slot. Its m columns
        // follow one another.
        for (int j = 0; j < m; ++j)
            columns.push_back({static_cast<int>(c), -1, j});
    }
    const int p = static_cast<int>(columns.size());
    errors.freeParameters = p;
    const int n = static_cast<int>(points);
    double scatterFloor = 0;
    // The largest noise floor over the curves is handed to the covariance as the floor for
    // scatter.
    for (const GlobalCurveData& curve : curves)
        scatterFloor = std::max(scatterFloor, NoiseFloor(curve.data->w));
    const DeterminedCovariance covariance =
        CovarianceAtSolution(problem, options.parameter_blocks, n, p, scatterFloor);
    // An empty covariance returns the all-NaN errors set up above.
    if (covariance.covariance.empty())
        return errors;
    errors.someUnknown = covariance.someUnknown;

    const auto errorOf = [&](int j) {
        // A slightly negative diagonal, from rounding, gives an error of 0 rather than the square
        // root of a negative.
        return covariance.known[j] ? std::sqrt(std::max(covariance.at(j, j), 0.0)) : nan;
    };
    std::vector<int> energyColumn(K, -1), frequencyColumn(K, -1);
    std::vector<int> backgroundStart(curves.size(), -1);
    for (int j = 0; j < p; ++j) {
        const Column& col = columns[j];
        if (col.curve < 0) {
            errors.shared[col.peak][col.slot] = errorOf(j);
            if (col.slot == 0)
                energyColumn[col.peak] = j;
            if (col.slot == 1)
                frequencyColumn[col.peak] = j;
        } else if (col.peak >= 0) {
            errors.log10N[col.curve][col.peak] = errorOf(j);
        } else if (col.slot == 0) {
            // Only the column of parameter 0 is recorded; the rest of that curve's background
            // columns follow it.
            backgroundStart[col.curve] = j;
        }
    }
    for (std::size_t k = 0; k < K; ++k) {
        const int e = energyColumn[k], v = frequencyColumn[k];
        // The correlation is cov(E,V)/√(var E·var V). For example, cov 0.02 with variances 0.04
        // and 0.25 gives 0.02/0.1 = 0.2. A fixed E or V has column −1 and keeps NaN.
        if (e >= 0 && v >= 0 && covariance.known[e] && covariance.known[v] &&
            covariance.at(e, e) > 0 && covariance.at(v, v) > 0)
            errors.correlationEV[k] =
                covariance.at(e, v) / std::sqrt(covariance.at(e, e) * covariance.at(v, v));
    }
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const int m = curves[c].background->parameterCount();
        const int first = backgroundStart[c];
        // With m = 0 this loop does not run, so backgroundStart's −1 is never used as an index.
        for (int a = 0; a < m; ++a)
            for (int b = 0; b < m; ++b)
                if (covariance.known[first + a] && covariance.known[first + b])
                    errors.backgroundCovariance[c][a * m + b] = covariance.at(first + a, first + b);
    }
    return errors;
}

}  // namespace tsc::analysis
