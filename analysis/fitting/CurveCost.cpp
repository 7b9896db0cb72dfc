/*
 * Helpers every fit shares around Ceres: the placed frequency with its derivatives, the solver's
 * options, and one call that solves a problem and reads its summary.
 */
#include "analysis/fitting/CurveCost.h"

#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>

#include "analysis/fitting/FitTypes.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

PlacedFrequency PlaceFrequency(double E_eV, double Tm, double heatingRate_K_per_s) {
    const double xm = E_eV * kElectronVolt / (kBoltzmann * Tm);
    // byE and byTm are (1 + xm)/E and −(2 + xm)/Tm over ln 10, the derivatives of log10(βE/kTm²) +
    // xm/ln 10 with xm = E/kTm; for 1 eV at 400 K, xm ≈ 29 and byE ≈ 13 per eV.
    return {Log10VForMaximum(E_eV, Tm, heatingRate_K_per_s), (1 + xm) / (E_eV * std::numbers::ln10),
            -(2 + xm) / (Tm * std::numbers::ln10)};
}

void SilenceSolverLog() {
    static std::once_flag once;
    // call_once keeps concurrent fits from setting the flag more than once.
    std::call_once(once, [] { FLAGS_minloglevel = google::GLOG_FATAL; });
}

ceres::Solver::Options SolverOptions(int maxIterations, bool careful, bool rough) {
    SilenceSolverLog();
    ceres::Solver::Options options;
    options.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = maxIterations;
    options.function_tolerance = rough ? 1e-7 : 1e-12;
    options.gradient_tolerance = 1e-16;
    options.parameter_tolerance = rough ? 1e-7 : 1e-10;
    options.logging_type = ceres::SILENT;
    if (!careful)
        options.max_num_line_search_step_size_iterations = 0;
    return options;
}

SolveOutcome RunSolver(ceres::Solver::Options options, ceres::Problem& problem,
                       const std::atomic<bool>* cancel) {
    CancelCallback callback(cancel);
    // options is a copy, so this callback, alive only through this call, never reaches the
    // caller's options.
    options.callbacks.push_back(&callback);
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    // Checked after the solve, so an aborted run throws instead of returning a partial outcome.
    if (cancel && cancel->load())
        throw FitCancelled();
    return {
        .cost = summary.IsSolutionUsable() && std::isfinite(summary.final_cost)
                    ? summary.final_cost
                    : std::numeric_limits<double>::infinity(),
        .converged =
            summary.termination_type == ceres::CONVERGENCE && summary.num_successful_steps >= 0,
        // Ceres counts a solve that could not start as −1 steps.
        .iterations = std::max(0, summary.num_successful_steps + summary.num_unsuccessful_steps)};
}

}  // namespace tsc::analysis
