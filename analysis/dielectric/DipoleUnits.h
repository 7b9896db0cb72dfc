#pragma once

#include "analysis/fitting/FitTypes.h"

// A first-order peak read as a Debye relaxation. The fit's first-order current
//   I = q·V·N·S·exp(−E/kT − (V/β)∫exp(−E/kT')dT')
// is the depolarization current J·S of dipoles with τ(T) = τ0·exp(E/kT) when
// τ0 = 1/V and the polarization P0 = q·N (N per m²): its whole charge
// ∫I dt = (1/β)∫I dT is q·N·S, so q·N is the peak's charge per area.
namespace tsc::analysis {

struct DipolePeak {
    double tau0_s = 0, tau0_s_stderr = 0;
    // σ of ln τ0, which is that of ln V; its correlation with E is minus
    // that of E and log V.
    double lnTau0 = 0, lnTau0_stderr = 0;
    double correlation_E_lnTau0 = 0;
    double P0_C_per_m2 = 0, P0_C_per_m2_stderr = 0;
};

// τ0 = 1/V with σ(τ0) = τ0·σ(V)/V; P0 = q·N·1e4 (N per cm²) with its error
// alike. V = 1e12 ± 1e11 s⁻¹ -> τ0 = 1e-12 ± 1e-13 s; N = 1e10 cm⁻² ->
// P0 = 1.607e-5 C/m².
DipolePeak DipoleUnitsOf(const PeakResult& peak);

}  // namespace tsc::analysis
