#include "CurveFitProblem.h"

#include <ceres/ceres.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/TscParameters.h"

namespace tsc::analysis {

namespace {

constexpr int kBlocksPerPeak = 4;  // E, log10 V, log10 N, b: each its own block, to be held alone

struct Bounds {
    double lower, upper;
};
constexpr Bounds kEBounds{0.05, 5};      // eV
constexpr Bounds kLog10VBounds{-2, 25};  // 1e-2 … 1e25 per second
// N also carries the curve's unit (counts, or amperes of any size): its bounds
// lie 60 decades either side of the N whose peak would be as high as the curve
// with V = 1/s.
Bounds Log10NBounds(const PeakContext& c) {
    const double middle =
        -c.logScale / std::numbers::ln10 - std::log10(kChargeFactor * 1e4 * c.area_m2);
    return {middle - 60, middle + 60};
}
constexpr Bounds kOrderBounds{1.001, 3};

// log10 V as the first-order condition at the maximum makes it from E and Tm,
// with its derivatives by both.
struct PlacedFrequency {
    double log10V, byE, byTm;
};

PlacedFrequency PlaceFrequency(double E_eV, double Tm, double heatingRate_K_per_s) {
    const double xm = E_eV * kElectronVolt / (kBoltzmann * Tm);
    return {Log10VForMaximum(E_eV, Tm, heatingRate_K_per_s), (1 + xm) / (E_eV * std::numbers::ln10),
            -(2 + xm) / (Tm * std::numbers::ln10)};
}

// The whole curve as one residual block: every residual depends on every peak,
// and one block lets a peak's precomputed start-of-curve terms serve all points.
class CurveCost final : public ceres::CostFunction {
public:
    // With `placement` other than ByFrequency, each peak's second block holds the
    // temperature of its maximum instead of log10 V.
    CurveCost(const FitData& data, const BackgroundModel& background, int peaks,
              PeakPlacement placement)
        : m_data(data),
          m_background(background),
          m_peaks(peaks),
          m_placement(placement),
          m_cache(peaks) {
        set_num_residuals(static_cast<int>(data.T.size()));
        for (int i = 0; i < peaks * kBlocksPerPeak; ++i)
            mutable_parameter_block_sizes()->push_back(1);
        if (background.parameterCount() > 0)
            mutable_parameter_block_sizes()->push_back(background.parameterCount());
    }

    bool Evaluate(double const* const* p, double* residuals, double** jacobians) const override {
        const std::size_t n = m_data.T.size();
        for (std::size_t i = 0; i < n; ++i)
            residuals[i] = -m_data.y[i];
        for (int k = 0; k < m_peaks; ++k) {
            const double* const* block = p + k * kBlocksPerPeak;
            double* const* jac = jacobians ? jacobians + k * kBlocksPerPeak : nullptr;
            const std::vector<PeakValue>& values = PeakValues(k, block);
            const PlacedFrequency& placed = m_cache[k].placed;
            const bool byFrequency = m_placement == PeakPlacement::ByFrequency;
            for (std::size_t i = 0; i < n; ++i) {
                const PeakValue& v = values[i];
                residuals[i] += v.value;
                if (!jac)
                    continue;
                if (jac[0])
                    jac[0][i] = v.dE + v.dLog10V * placed.byE;
                if (jac[1])
                    jac[1][i] = byFrequency ? v.dLog10V : v.dLog10V * placed.byTm;
                if (jac[2])
                    jac[2][i] = v.dLog10N;
                if (jac[3])
                    jac[3][i] = v.dB;
            }
        }
        const int m = m_background.parameterCount();
        if (m > 0) {
            const double* bp = p[m_peaks * kBlocksPerPeak];
            double* bj = jacobians ? jacobians[m_peaks * kBlocksPerPeak] : nullptr;
            for (std::size_t i = 0; i < n; ++i)
                residuals[i] += m_background.At(bp, m_data.T[i], bj ? bj + i * m : nullptr);
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!std::isfinite(residuals[i]))
                return false;
        return true;
    }

private:
    // Ceres evaluates a trial point's residuals first and, once the step is
    // taken, its Jacobian: the same parameters twice. Each peak therefore keeps
    // its values and derivatives at its last parameters (Ceres calls from one
    // thread here).
    struct PeakCache {
        std::array<double, kBlocksPerPeak> key{};
        bool valid = false;
        PlacedFrequency placed{0, 0, 0};
        std::vector<PeakValue> values;
    };

    const std::vector<PeakValue>& PeakValues(int k, const double* const* block) const {
        PeakCache& cache = m_cache[k];
        const std::array<double, kBlocksPerPeak> key{block[0][0], block[1][0], block[2][0],
                                                     block[3][0]};
        if (cache.valid && cache.key == key)
            return cache.values;
        PeakParameters peak{key[0], key[1], key[2], key[3]};
        cache.placed = {0, 0, 0};
        if (m_placement != PeakPlacement::ByFrequency) {
            cache.placed = PlaceFrequency(peak.E_eV, key[1], m_data.context.heatingRate_K_per_s);
            peak.log10V = cache.placed.log10V;
        }
        cache.values.resize(m_data.T.size());
        if (peak.b == 1)
            FirstOrderPeak(peak, m_data.context).At(m_data.T, cache.values);
        else
            GeneralOrderPeak(peak, m_data.context).At(m_data.T, cache.values);
        cache.key = key;
        cache.valid = true;
        return cache.values;
    }

    const FitData& m_data;
    const BackgroundModel& m_background;
    int m_peaks;
    PeakPlacement m_placement;
    mutable std::vector<PeakCache> m_cache;
};

class CancelCallback final : public ceres::IterationCallback {
public:
    explicit CancelCallback(const std::atomic<bool>* cancel) : m_cancel(cancel) {}
    ceres::CallbackReturnType operator()(const ceres::IterationSummary&) override {
        return m_cancel && m_cancel->load() ? ceres::SOLVER_ABORT : ceres::SOLVER_CONTINUE;
    }

private:
    const std::atomic<bool>* m_cancel;
};

double Clamp(double v, Bounds b) {
    return std::isfinite(v) ? std::clamp(v, b.lower, b.upper) : b.lower;
}

// E at which a peak with its maximum at Tm needs the frequency 10^log10V.
double EnergyForFrequency(double log10V, double Tm, double heatingRate_K_per_s) {
    double lo = 1e-3, hi = 50;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        (Log10VForMaximum(mid, Tm, heatingRate_K_per_s) < log10V ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Builds the problem on `parameters`' own storage (and on `maxima` when the
// peaks are placed by their maxima), with bounds and held blocks.
void BuildProblem(ceres::Problem& problem, const FitData& data, const BackgroundModel& background,
                  const SolveSettings& settings, CurveParameters& parameters,
                  std::vector<double>& maxima) {
    const bool byFrequency = settings.placement == PeakPlacement::ByFrequency;
    const double beta = data.context.heatingRate_K_per_s;
    const Bounds maximumBounds{data.T.front(), data.T.back()};
    std::vector<Bounds> energyBounds;
    std::vector<double*> blocks;
    for (std::size_t k = 0; k < parameters.peaks.size(); ++k) {
        PeakParameters& peak = parameters.peaks[k];
        Bounds e = kEBounds;
        if (!byFrequency) {
            // Energies whose placed frequency stays within V's own bounds.
            maxima[k] = Clamp(maxima[k], maximumBounds);
            e.lower = std::max(e.lower, EnergyForFrequency(kLog10VBounds.lower, maxima[k], beta));
            e.upper = std::min(e.upper, EnergyForFrequency(kLog10VBounds.upper, maxima[k], beta));
        }
        energyBounds.push_back(e);
        peak.E_eV = Clamp(peak.E_eV, e);
        peak.log10V = Clamp(peak.log10V, kLog10VBounds);
        peak.log10N = Clamp(peak.log10N, Log10NBounds(data.context));
        if (settings.fitOrder)
            peak.b = Clamp(peak.b, kOrderBounds);
        blocks.insert(blocks.end(),
                      {&peak.E_eV, byFrequency ? &peak.log10V : &maxima[k], &peak.log10N, &peak.b});
    }
    const int m = background.parameterCount();
    for (int j = 0; j < m; ++j)
        parameters.background[j] = std::clamp(parameters.background[j], background.LowerBound(j),
                                              background.UpperBound(j));
    if (m > 0)
        blocks.push_back(parameters.background.data());
    problem.AddResidualBlock(
        new CurveCost(data, background, static_cast<int>(parameters.peaks.size()),
                      settings.placement),
        nullptr, blocks);

    auto bound = [&](double* x, Bounds b) {
        problem.SetParameterLowerBound(x, 0, b.lower);
        problem.SetParameterUpperBound(x, 0, b.upper);
    };
    for (std::size_t k = 0; k < parameters.peaks.size(); ++k) {
        PeakParameters& peak = parameters.peaks[k];
        double* place = byFrequency ? &peak.log10V : &maxima[k];
        bound(&peak.E_eV, energyBounds[k]);
        bound(place, byFrequency ? kLog10VBounds : maximumBounds);
        bound(&peak.log10N, Log10NBounds(data.context));
        if (settings.fitOrder)
            bound(&peak.b, kOrderBounds);
        if (settings.fixE)
            problem.SetParameterBlockConstant(&peak.E_eV);
        if (settings.placement == PeakPlacement::HoldMaxima || (byFrequency && settings.fixV))
            problem.SetParameterBlockConstant(place);
        if (!settings.fitOrder || settings.fixB)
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

// Whether the Jacobian of the free parameters has full rank by Ceres' own test
// (smallest to largest singular value above √1e-14, its default). Ceres reports
// a failure of that test through its log; a fit that fails it is told here
// first and quietly gets no standard errors.
bool WellDetermined(ceres::Problem& problem) {
    std::vector<double*> blocks;
    problem.GetParameterBlocks(&blocks);
    ceres::Problem::EvaluateOptions options;
    for (double* b : blocks)
        if (!problem.IsParameterBlockConstant(b))
            options.parameter_blocks.push_back(b);
    ceres::CRSMatrix J;
    if (!problem.Evaluate(options, nullptr, nullptr, nullptr, &J))
        return false;
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(J.num_rows, J.num_cols);
    for (int r = 0; r < J.num_rows; ++r)
        for (int i = J.rows[r]; i < J.rows[r + 1]; ++i)
            dense(r, J.cols[i]) = J.values[i];
    // The squared singular values, from the small normal matrix: far cheaper
    // than an SVD of J, and exact enough for a ratio some 200 ulps above
    // rounding. A little margin over Ceres' (1e-7)², so that its test never
    // fails after ours passed.
    const Eigen::MatrixXd normal = dense.transpose() * dense;
    const Eigen::VectorXd squares =
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(normal, Eigen::EigenvaluesOnly)
            .eigenvalues();
    return squares.size() == 0 || squares(0) > 4e-14 * squares(squares.size() - 1);
}

}  // namespace

SolveOutcome SolveCurve(const FitData& data, const BackgroundModel& background,
                        const SolveSettings& settings, CurveParameters& parameters,
                        const std::atomic<bool>* cancel) {
    std::vector<double> maxima = settings.maxima;
    maxima.resize(parameters.peaks.size());
    ceres::Problem problem;
    BuildProblem(problem, data, background, settings, parameters, maxima);

    ceres::Solver::Options options;
    options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = settings.maxIterations;
    // Noise-free reference curves are fitted to their last digits; the
    // tolerances stop only where nothing more can be gained.
    options.function_tolerance = 1e-14;
    options.gradient_tolerance = 1e-16;
    options.parameter_tolerance = 1e-12;
    options.logging_type = ceres::SILENT;
    if (!settings.careful)
        options.max_num_line_search_step_size_iterations = 0;
    CancelCallback callback(cancel);
    options.callbacks.push_back(&callback);

    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    if (cancel && cancel->load())
        throw FitCancelled();

    if (settings.placement != PeakPlacement::ByFrequency)
        for (std::size_t k = 0; k < parameters.peaks.size(); ++k)
            parameters.peaks[k].log10V = Clamp(Log10VForMaximum(parameters.peaks[k].E_eV, maxima[k],
                                                                data.context.heatingRate_K_per_s),
                                               kLog10VBounds);
    // A solve that failed outright leaves a cost that means nothing: it must
    // lose against every other start.
    return {.cost = summary.IsSolutionUsable() && std::isfinite(summary.final_cost)
                        ? summary.final_cost
                        : std::numeric_limits<double>::infinity(),
            .converged = summary.termination_type == ceres::CONVERGENCE,
            .iterations = summary.num_successful_steps + summary.num_unsuccessful_steps};
}

int FreeParameterCount(const SolveSettings& settings, const BackgroundModel& background,
                       int peaks) {
    const int perPeak = (settings.fixE ? 0 : 1) + (settings.fixV ? 0 : 1) + 1 +
                        (settings.fitOrder && !settings.fixB ? 1 : 0);
    return peaks * perPeak + background.parameterCount();
}

double ResidualSumOfSquares(const FitData& data, const BackgroundModel& background,
                            const CurveParameters& parameters) {
    std::vector<double> f(data.T.size(), 0.0);
    for (const PeakParameters& peak : parameters.peaks) {
        const std::vector<double> curve = PeakCurve(peak, data.context, data.T);
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] += curve[i];
    }
    double sum = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double r =
            f[i] + background.At(parameters.background.data(), data.T[i], nullptr) - data.y[i];
        sum += r * r;
    }
    return sum;
}

ParameterErrors EstimateErrors(const FitData& data, const BackgroundModel& background,
                               const SolveSettings& settings, CurveParameters& parameters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int peaks = static_cast<int>(parameters.peaks.size());
    ParameterErrors errors;
    // A held value has no error, whether or not the others can be estimated:
    // the report then says "(fixed)" rather than "± ?".
    const bool holdsB = !settings.fitOrder || settings.fixB;
    errors.peaks.assign(
        peaks, {settings.fixE ? 0.0 : nan, settings.fixV ? 0.0 : nan, nan, holdsB ? 0.0 : nan});

    ceres::Problem problem;
    std::vector<double> unused;
    SolveSettings byFrequency = settings;
    byFrequency.placement = PeakPlacement::ByFrequency;
    BuildProblem(problem, data, background, byFrequency, parameters, unused);
    std::vector<std::pair<const double*, const double*>> pairs;
    for (const PeakParameters& peak : parameters.peaks)
        for (const double* x : {&peak.E_eV, &peak.log10V, &peak.log10N, &peak.b})
            pairs.emplace_back(x, x);
    const int m = background.parameterCount();
    if (m > 0)
        pairs.emplace_back(parameters.background.data(), parameters.background.data());

    const int dof =
        static_cast<int>(data.T.size()) - FreeParameterCount(settings, background, peaks);
    ceres::Covariance::Options options;
    options.algorithm_type = ceres::DENSE_SVD;
    ceres::Covariance covariance(options);
    if (dof <= 0 || !WellDetermined(problem) || !covariance.Compute(pairs, &problem))
        return errors;

    // Ceres gives (JᵀJ)⁻¹; the data's scatter is unknown, so it is taken from
    // the residuals themselves.
    const double variance = ResidualSumOfSquares(data, background, parameters) / dof;
    for (int k = 0; k < peaks; ++k) {
        const PeakParameters& peak = parameters.peaks[k];
        const double* x[] = {&peak.E_eV, &peak.log10V, &peak.log10N, &peak.b};
        for (int j = 0; j < 4; ++j) {
            double c = 0;
            covariance.GetCovarianceBlock(x[j], x[j], &c);
            errors.peaks[k][j] = std::sqrt(std::max(c, 0.0) * variance);
        }
    }
    if (m > 0) {
        errors.backgroundCovariance.assign(m * m, 0.0);
        covariance.GetCovarianceBlock(parameters.background.data(), parameters.background.data(),
                                      errors.backgroundCovariance.data());
        for (double& c : errors.backgroundCovariance)
            c *= variance;
    }
    return errors;
}

}  // namespace tsc::analysis
