/*
 * Computes the log10 frequency that puts a peak's maximum at Tm, with its slopes by E and Tm, and
 * raises glog's threshold to fatal messages, once per process.
 */
#include "CurveCost.h"

#include <glog/logging.h>

#include <mutex>
#include <numbers>

#include "core/TscParameters.h"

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

}  // namespace tsc::analysis
