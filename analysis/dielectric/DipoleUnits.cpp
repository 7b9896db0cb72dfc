#include "analysis/dielectric/DipoleUnits.h"

#include <cmath>

#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

constexpr double kSquareCentimetresPerSquareMetre = 1e4;

}  // namespace

DipolePeak DipoleUnitsOf(const PeakResult& peak) {
    DipolePeak dipole;
    dipole.tau0_s = 1 / peak.V_per_s;
    dipole.lnTau0 = -std::log(peak.V_per_s);
    // The fit's errors of V are those of log10 V carried over by the delta
    // method, so σ(V)/V is σ(ln V) exactly.
    dipole.lnTau0_stderr = peak.V_per_s_stderr / peak.V_per_s;
    dipole.tau0_s_stderr = dipole.tau0_s * dipole.lnTau0_stderr;
    dipole.correlation_E_lnTau0 = -peak.correlation_E_V;
    const double perArea = kChargeFactor * kSquareCentimetresPerSquareMetre;
    dipole.P0_C_per_m2 = perArea * peak.N_per_cm2;
    dipole.P0_C_per_m2_stderr = perArea * peak.N_per_cm2_stderr;
    return dipole;
}

}  // namespace tsc::analysis
