/*
 * Sets up and runs the bounded least-squares fit of one curve. BuildProblem points Ceres at the
 * caller's parameter storage (or at a vector of peak maxima), clamps every start into its bounds,
 * adds one CurveCost for the whole curve and holds what the settings hold. SolveCurve solves that
 * problem in place; EstimateErrors builds it in the frequency placement, unsolved, and reads
 * errors, the E–V correlation and the background covariance from the covariance there.
 */
#include "analysis/fitting/CurveFitProblem.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/features/CurveNoise.h"
#include "analysis/fitting/CurveCost.h"
#include "analysis/fitting/RankRevealingCovariance.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

struct Bounds {
    double lower, upper;
};
Bounds EnergyBounds(const SolveSettings& s) {
    return {s.energy_eV.low, s.energy_eV.high};
}
Bounds Log10VBounds(const SolveSettings& s) {
    return {std::log10(s.frequency_per_s.low), std::log10(s.frequency_per_s.high)};
}
Bounds Log10NBounds(const PeakContext& c) {
    const ValueRange range = Log10DensityRange(c);
    return {range.low, range.high};
}
constexpr Bounds kOrderBounds{kOrderRange.low, kOrderRange.high};
constexpr Bounds kWidthBounds{kWidthRange.low, kWidthRange.high};

// Each peak's fourth block: b, or σ of its distribution of E in b's place.
double* ShapeOf(PeakParameters& peak, const SolveSettings& s) {
    return s.fitWidth ? &peak.E_width_eV : &peak.b;
}

// A NaN or infinite start goes to the lower bound rather than into the range.
double Clamp(double v, Bounds b) {
    return std::isfinite(v) ? std::clamp(v, b.lower, b.upper) : b.lower;
}

// Builds the problem on `parameters`' own storage (and on `maxima` when the
// peaks are placed by their maxima), with bounds and held blocks.
void BuildProblem(ceres::Problem& problem, const FitData& data, const BackgroundModel& background,
                  const SolveSettings& settings, CurveParameters& parameters,
                  std::vector<double>& maxima) {
    const bool byFrequency = settings.placement == PeakPlacement::ByFrequency;
    const double beta = data.context.heatingRate_K_per_s;
    // The maxima may lie only within the measured range, which needs T non-empty with its first
    // point the lowest.
    const Bounds maximumBounds{data.T.front(), data.T.back()};
    const Bounds logV = Log10VBounds(settings);
    std::vector<Bounds> energyBounds;
    std::vector<double*> blocks;
    for (std::size_t k = 0; k < parameters.peaks.size(); ++k) {
        PeakParameters& peak = parameters.peaks[k];
        Bounds e = EnergyBounds(settings);
        // Placed by its maximum, a peak's log10 V follows from E and Tm, so E is narrowed to the
        // energies whose placed frequency stays within V's bounds: settings of 0.1–3 eV whose V
        // bounds allow only 0.8–1.2 eV at this Tm leave 0.8–1.2 eV.
        if (!byFrequency) {
            // Energies whose placed frequency stays within V's own bounds.
            maxima[k] = Clamp(maxima[k], maximumBounds);
            e.lower = std::max(e.lower, EnergyForFrequency(logV.lower, maxima[k], beta));
            e.upper = std::min(e.upper, EnergyForFrequency(logV.upper, maxima[k], beta));
            // Ranges that do not overlap collapse to their midpoint, and E is then held constant
            // below instead of bounded.
            if (e.lower > e.upper)
                e.lower = e.upper = 0.5 * (e.lower + e.upper);
        }
        energyBounds.push_back(e);
        // Each start is clamped into the bounds set below, since Ceres will not solve from a point
        // outside them.
        peak.E_eV = Clamp(peak.E_eV, e);
        peak.log10V = Clamp(peak.log10V, logV);
        peak.log10N = Clamp(peak.log10N, Log10NBounds(data.context));
        if (settings.fitOrder)
            peak.b = Clamp(peak.b, kOrderBounds);
        if (settings.fitWidth)
            peak.E_width_eV = Clamp(peak.E_width_eV, kWidthBounds);
        // Per peak E, place, log10 N, shape, and the background last: the layout CurveCost reads.
        // The place is &maxima[k] under placement by maxima, so maxima needs one entry per peak.
        blocks.insert(blocks.end(), {&peak.E_eV, byFrequency ? &peak.log10V : &maxima[k],
                                     &peak.log10N, ShapeOf(peak, settings)});
    }
    const int m = background.parameterCount();
    for (int j = 0; j < m; ++j)
        parameters.background[j] = std::clamp(parameters.background[j], background.LowerBound(j),
                                              background.UpperBound(j));
    // The background block is added only when it has parameters, as CurveCost declares it.
    if (m > 0)
        blocks.push_back(parameters.background.data());
    // The problem owns and deletes the cost by default; the cost keeps references to data and
    // background, which must outlive the problem. No loss function: plain squares.
    problem.AddResidualBlock(
        new CurveCost(data, background, static_cast<int>(parameters.peaks.size()),
                      settings.placement, settings.fitWidth),
        nullptr, blocks);

    auto bound = [&](double* x, Bounds b) {
        problem.SetParameterLowerBound(x, 0, b.lower);
        problem.SetParameterUpperBound(x, 0, b.upper);
    };
    for (std::size_t k = 0; k < parameters.peaks.size(); ++k) {
        PeakParameters& peak = parameters.peaks[k];
        double* place = byFrequency ? &peak.log10V : &maxima[k];
        // A collapsed energy range is held at its clamped value instead of being bounded.
        if (energyBounds[k].lower < energyBounds[k].upper)
            bound(&peak.E_eV, energyBounds[k]);
        else
            problem.SetParameterBlockConstant(&peak.E_eV);
        bound(place, byFrequency ? logV : maximumBounds);
        bound(&peak.log10N, Log10NBounds(data.context));
        if (settings.fitOrder)
            bound(&peak.b, kOrderBounds);
        if (settings.fitWidth)
            bound(&peak.E_width_eV, kWidthBounds);
        if (settings.fixE)
            problem.SetParameterBlockConstant(&peak.E_eV);
        // HoldMaxima holds each maximum; fixV holds log10 V only when the peaks are placed by
        // frequency.
        if (settings.placement == PeakPlacement::HoldMaxima || (byFrequency && settings.fixV))
            problem.SetParameterBlockConstant(place);
        // Never reached with fitWidth, when b is no block of the problem; otherwise b is held
        // unless it is fitted and not held by fixB.
        if (!settings.fitWidth && (!settings.fitOrder || settings.fixB))
            problem.SetParameterBlockConstant(&peak.b);
    }
    for (int j = 0; j < m; ++j) {
        if (std::isfinite(background.LowerBound(j)))
            problem.SetParameterLowerBound(parameters.background.data(), j,
                                           background.LowerBound(j));
        if (std::isfinite(background.UpperBound(j)))
            problem.SetParameterUpperBound(parameters.background.data(), j,
                                           background.UpperBound(j));
    }
}

}  // namespace

ValueRange Log10DensityRange(const PeakContext& c) {
    // A span of 120 decades, 60 on each side of a centre from the context's logScale (turned from
    // ln to log10) and log10 of kChargeFactor·1e4·area_m2.
    const double middle =
        -c.logScale / std::numbers::ln10 - std::log10(kChargeFactor * 1e4 * c.area_m2);
    return {middle - 60, middle + 60};
}

SolveOutcome SolveCurve(const FitData& data, const BackgroundModel& background,
                        const SolveSettings& settings, CurveParameters& parameters,
                        const std::atomic<bool>* cancel) {
    SilenceSolverLog();
    // A copy resized to one entry per peak; missing maxima start at 0 and BuildProblem clamps them
    // to the first temperature.
    std::vector<double> maxima = settings.maxima;
    maxima.resize(parameters.peaks.size());
    ceres::Problem problem;
    BuildProblem(problem, data, background, settings, parameters, maxima);

    // The solver writes its result straight into parameters and maxima, the storage the blocks
    // point at.
    const SolveOutcome outcome = RunSolver(
        SolverOptions(settings.maxIterations, settings.careful, settings.rough), problem, cancel);
    // Under placement by maxima the solver moved the maxima, not log10 V, so log10 V is rebuilt
    // from the fitted E and maximum and kept within V's bounds.
    if (settings.placement != PeakPlacement::ByFrequency)
        for (std::size_t k = 0; k < parameters.peaks.size(); ++k)
            parameters.peaks[k].log10V = Clamp(Log10VForMaximum(parameters.peaks[k].E_eV, maxima[k],
                                                                data.context.heatingRate_K_per_s),
                                               Log10VBounds(settings));
    return outcome;
}

int FreeParameterCount(const SolveSettings& settings, const BackgroundModel& background,
                       int peaks) {
    // E unless held, V unless held, log10 N always, b when fitted and not held, σ when fitted: two
    // peaks with b free and a two-parameter background give 2·4 + 2 = 10.
    const int perPeak = (settings.fixE ? 0 : 1) + (settings.fixV ? 0 : 1) + 1 +
                        (settings.fitOrder && !settings.fixB ? 1 : 0) + (settings.fitWidth ? 1 : 0);
    return peaks * perPeak + background.parameterCount();
}

std::vector<double> ModelCurve(const FitData& data, const BackgroundModel& background,
                               const CurveParameters& parameters) {
    std::vector<double> f(data.T.size(), 0.0);
    for (const PeakParameters& peak : parameters.peaks) {
        const std::vector<double> curve = PeakCurve(peak, data.context, data.T);
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] += curve[i];
    }
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] += background.At(parameters.background.data(), data.T[i], nullptr);
    return f;
}

double ResidualSumOfSquares(const FitData& data, const BackgroundModel& background,
                            const CurveParameters& parameters) {
    const std::vector<double> f = ModelCurve(data, background, parameters);
    double sum = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Weighted as CurveCost weighs its rows, so the sum is twice the Ceres cost of the same
        // parameters.
        const double r = (f[i] - data.y[i]) * (data.w.empty() ? 1.0 : data.w[i]);
        sum += r * r;
    }
    return sum;
}

ParameterErrors EstimateErrors(const FitData& data, const BackgroundModel& background,
                               const SolveSettings& settings, CurveParameters& parameters) {
    SilenceSolverLog();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int peaks = static_cast<int>(parameters.peaks.size());
    const int m = background.parameterCount();
    ParameterErrors errors;
    // A held value has no error, whether or not the others can be estimated:
    // the report then says "(fixed)" rather than "± ?".
    const bool holdsB = !settings.fitWidth && (!settings.fitOrder || settings.fixB);
    // Slots in the order E, log10 V, log10 N, shape: 0 for a held value, NaN until the covariance
    // gives it.
    errors.peaks.assign(
        peaks, {settings.fixE ? 0.0 : nan, settings.fixV ? 0.0 : nan, nan, holdsB ? 0.0 : nan});
    errors.correlationEV.assign(peaks, nan);

    ceres::Problem problem;
    std::vector<double> unused;
    // Errors are always taken with log10 V as the second block, so its error comes directly even
    // when the fit placed peaks by their maxima; the unused maxima vector is then never read.
    // BuildProblem clamps parameters into their bounds again.
    SolveSettings byFrequency = settings;
    byFrequency.placement = PeakPlacement::ByFrequency;
    BuildProblem(problem, data, background, byFrequency, parameters, unused);

    // The free parameters, each with its place in the reports: (peak, slot) or
    // (−1, background index).
    struct Column {
        double* block;
        int index;  // within the block
        int peak, slot;
    };
    std::vector<Column> columns;
    ceres::Problem::EvaluateOptions options;
    // Only blocks left free become columns, in peak and slot order, so columns and
    // options.parameter_blocks stay in the same order.
    for (int k = 0; k < peaks; ++k) {
        PeakParameters& peak = parameters.peaks[k];
        double* x[] = {&peak.E_eV, &peak.log10V, &peak.log10N, ShapeOf(peak, settings)};
        for (int j = 0; j < 4; ++j)
            if (!problem.IsParameterBlockConstant(x[j])) {
                options.parameter_blocks.push_back(x[j]);
                columns.push_back({x[j], 0, k, j});
            }
    }
    if (m > 0) {
        options.parameter_blocks.push_back(parameters.background.data());
        for (int j = 0; j < m; ++j)
            columns.push_back({parameters.background.data(), j, -1, j});
    }
    const int p = static_cast<int>(columns.size());
    const int n = static_cast<int>(data.T.size());
    // Stays true, with every free error NaN, when no covariance comes back.
    errors.someUnknown = true;
    if (m > 0)
        errors.backgroundCovariance.assign(m * m, nan);
    const DeterminedCovariance covariance =
        CovarianceAtSolution(problem, options.parameter_blocks, n, p, NoiseFloor(data.w));
    if (covariance.covariance.empty())
        return errors;
    const std::vector<bool>& known = covariance.known;
    errors.someUnknown = covariance.someUnknown;
    std::vector<int> columnOf(4 * peaks, -1);
    for (int j = 0; j < p; ++j) {
        const Column& c = columns[j];
        // A standard error is the square root of its variance, a negative rounding clamped to 0;
        // an undetermined one stays NaN.
        const double error = known[j] ? std::sqrt(std::max(covariance.at(j, j), 0.0)) : nan;
        if (c.peak >= 0) {
            errors.peaks[c.peak][c.slot] = error;
            // columnOf maps 4·peak + slot to its column, −1 for a held slot.
            columnOf[4 * c.peak + c.slot] = j;
        }
    }
    for (int k = 0; k < peaks; ++k) {
        const int e = columnOf[4 * k], v = columnOf[4 * k + 1];
        // The E–log10 V correlation only when both are free, determined and of positive variance;
        // otherwise it stays NaN.
        if (e >= 0 && v >= 0 && known[e] && known[v] && covariance.at(e, e) > 0 &&
            covariance.at(v, v) > 0)
            errors.correlationEV[k] =
                covariance.at(e, v) / std::sqrt(covariance.at(e, e) * covariance.at(v, v));
    }
    if (m > 0) {
        const int first = p - m;
        for (int a = 0; a < m; ++a)
            for (int b = 0; b < m; ++b)
                if (known[first + a] && known[first + b])
                    errors.backgroundCovariance[a * m + b] = covariance.at(first + a, first + b);
    }
    return errors;
}

}  // namespace tsc::analysis
