#include "analysis/fitting/CurveCost.h"

#include <glog/logging.h>

#include <mutex>
#include <numbers>

#include "core/PhysicalConstants.h"

namespace tsc::analysis {

PlacedFrequency PlaceFrequency(double E_eV, double Tm, double heatingRate_K_per_s) {
    const double xm = E_eV * kElectronVolt / (kBoltzmann * Tm);
    return {Log10VForMaximum(E_eV, Tm, heatingRate_K_per_s), (1 + xm) / (E_eV * std::numbers::ln10),
            -(2 + xm) / (Tm * std::numbers::ln10)};
}

void SilenceSolverLog() {
    static std::once_flag once;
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

}  // namespace tsc::analysis
