#pragma once

#include <ceres/ceres.h>

#include <array>
#include <atomic>
#include <vector>

#include "analysis/fitting/CurveFitProblem.h"
#include "analysis/models/BackgroundModel.h"
#include "analysis/models/PeakModels.h"

// The model's residuals against one curve, with the exact Jacobian: the one
// place where the fit's equations meet Ceres. A single fit adds one of these;
// a fit over several curves adds one per curve, their peaks sharing E, V and b.
namespace tsc::analysis {

// E, log10 V, log10 N, b: each its own block, to be held (or shared) alone.
inline constexpr int kBlocksPerPeak = 4;

// log10 V as the first-order condition at the maximum makes it from E and Tm,
// with its derivatives by both.
struct PlacedFrequency {
    double log10V, byE, byTm;
};

PlacedFrequency PlaceFrequency(double E_eV, double Tm, double heatingRate_K_per_s);

// The whole curve as one residual block: every residual depends on every peak,
// and one block lets a peak's precomputed start-of-curve terms serve all points.
class CurveCost final : public ceres::CostFunction {
public:
    // With `placement` other than ByFrequency, each peak's second block holds the
    // temperature of its maximum instead of log10 V.
    // With `width`, the fourth block of each peak is σ of its distribution of E
    // (in b's place; b is then 1).
    CurveCost(const FitData& data, const BackgroundModel& background, int peaks,
              PeakPlacement placement, bool width = false)
        : m_data(data),
          m_background(background),
          m_peaks(peaks),
          m_placement(placement),
          m_width(width),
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
                    jac[3][i] = m_width ? v.dWidth : v.dB;
            }
        }
        const int m = m_background.parameterCount();
        if (m > 0) {
            const double* bp = p[m_peaks * kBlocksPerPeak];
            double* bj = jacobians ? jacobians[m_peaks * kBlocksPerPeak] : nullptr;
            for (std::size_t i = 0; i < n; ++i)
                residuals[i] += m_background.At(bp, m_data.T[i], bj ? bj + i * m : nullptr);
        }
        if (!m_data.w.empty())
            Weigh(residuals, jacobians);
        for (std::size_t i = 0; i < n; ++i)
            if (!std::isfinite(residuals[i]))
                return false;
        return true;
    }

private:
    // Each row times its point's weight.
    void Weigh(double* residuals, double** jacobians) const {
        const std::size_t n = m_data.T.size();
        const int blocks = m_peaks * kBlocksPerPeak;
        const int m = m_background.parameterCount();
        for (std::size_t i = 0; i < n; ++i)
            residuals[i] *= m_data.w[i];
        if (!jacobians)
            return;
        for (int b = 0; b < blocks; ++b)
            if (jacobians[b])
                for (std::size_t i = 0; i < n; ++i)
                    jacobians[b][i] *= m_data.w[i];
        if (m > 0 && jacobians[blocks])
            for (std::size_t i = 0; i < n; ++i)
                for (int j = 0; j < m; ++j)
                    jacobians[blocks][i * m + j] *= m_data.w[i];
    }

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
        PeakParameters peak{key[0], key[1], key[2], m_width ? 1.0 : key[3], m_width ? key[3] : 0};
        cache.placed = {0, 0, 0};
        if (m_placement != PeakPlacement::ByFrequency) {
            cache.placed = PlaceFrequency(peak.E_eV, key[1], m_data.context.heatingRate_K_per_s);
            peak.log10V = cache.placed.log10V;
        }
        cache.values.resize(m_data.T.size());
        WithPeakModel(peak, m_data.context,
                      [&](const auto& model) { model.At(m_data.T, cache.values); });
        cache.key = key;
        cache.valid = true;
        return cache.values;
    }

    const FitData& m_data;
    const BackgroundModel& m_background;
    int m_peaks;
    PeakPlacement m_placement;
    bool m_width;
    mutable std::vector<PeakCache> m_cache;
};

// Stops the solver at its next iteration once *cancel is true.
class CancelCallback final : public ceres::IterationCallback {
public:
    explicit CancelCallback(const std::atomic<bool>* cancel) : m_cancel(cancel) {}
    ceres::CallbackReturnType operator()(const ceres::IterationSummary&) override {
        return m_cancel && m_cancel->load() ? ceres::SOLVER_ABORT : ceres::SOLVER_CONTINUE;
    }

private:
    const std::atomic<bool>* m_cancel;
};

// The solver reports through its logging library: warnings about failed
// steps, Jacobians of failed evaluations. What matters of them reaches the user
// in the fit's own words; the library's log is silenced once per process.
void SilenceSolverLog();

// Levenberg–Marquardt as every fit here runs it. Noise-free reference curves
// are fitted to about ten digits; on measured ones a poorly determined
// direction would otherwise let the solver creep along a flat valley for
// hundreds of steps. `careful` lets each step be followed by a line search
// along the projected step, which costs a Jacobian per step and rescues some
// hard starts. `rough` stops once a step changes the cost or the parameters by
// less than 1e-7 of them: enough to rank starts and counts whose winner is
// solved again to the end, and it saves the long tail of tiny steps. The
// solver's log is silenced.
ceres::Solver::Options SolverOptions(int maxIterations, bool careful, bool rough = false);

// Solves `problem` and reads the summary the one way every fit does. Throws
// FitCancelled once *cancel is true. A solve that failed outright costs
// infinity, so that it loses against every other start. Converged means that
// Ceres stopped at a tolerance having taken its steps: a problem with nothing
// free to move also ends in "convergence", with −1 steps, and has not been
// solved.
SolveOutcome RunSolver(ceres::Solver::Options options, ceres::Problem& problem,
                       const std::atomic<bool>* cancel);

}  // namespace tsc::analysis
