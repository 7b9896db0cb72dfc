#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/dielectric/BucciCrossCheck.h"
#include "analysis/dielectric/CompensationLaw.h"
#include "analysis/dielectric/DipoleUnits.h"
#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"

// Thermal windowing (fractional polarization): each curve is the depolarization
// of the dipoles a field polarized in a narrow window about Tp, one elementary
// Debye peak. Its E and τ0 come from the fit of one first-order peak read as a
// relaxation (DipoleUnits.h), with the Bucci line as a check; over the windows,
// the compensation law (CompensationLaw.h) and the relaxation map, the lines
// ln τ = ln τ0 + E/kT that meet at (Tc, τc) when the windows compensate.
namespace tsc::analysis {

struct ThermalWindowSettings {
    double heatingRate_K_per_min = 2;
    double area_mm2 = 1;  // S, for the polarization of each peak
};

enum class ThermalWindowWarningKind {
    NoPeak,                    // window: the fit found no peak it could vouch for
    FitNotConverged,           // window: its peak's figures are those after the last iteration
    TwoMaxima,                 // window; count: the maxima the curve shows, more than one
    PoorFit,                   // window: one Debye peak leaves structure in the residuals
                               // (r_squared) or does not describe the curve
    PeakFlagged,               // window; flag: the fitted peak is doubtful for this reason
    NoBucciLine,               // window: too few points where τ is well determined
    BucciDisagrees,            // window; E_eV (fit), otherE_eV (Bucci line), both with errors
                               // stderr, otherStderr: further apart than their errors allow
    MaximumBelowPolarization,  // window; Tm_K below Tp_K: not the peak of that window
    // count: the windows whose E and τ0 have errors (and differ in E), fewer
    // than three: no compensation line
    TooFewWindows,
    NoCompensation,   // ln τ0 does not fall with E: the lines meet nowhere
    NotCompensating,  // chi_squared over degrees_of_freedom, above chi_squared_limit
};

struct ThermalWindowWarning {
    ThermalWindowWarningKind kind = ThermalWindowWarningKind::FitNotConverged;
    std::size_t window = 0;  // 0-based, in the order of the curves
    std::size_t count = 0;
    PeakFlag flag = PeakFlag::NegligibleHeight;
    double E_eV = 0, E_stderr_eV = 0, otherE_eV = 0, otherE_stderr_eV = 0;
    double Tm_K = 0, Tp_K = 0;
    double r_squared = 0;
    double chi_squared = 0, chi_squared_limit = 0;
    std::size_t degrees_of_freedom = 0;
};

struct ThermalWindow {
    std::string source;
    std::optional<double> Tp_K;
    double Tm_K = 0;
    double E_eV = 0, E_eV_stderr = 0;
    DipolePeak dipole;  // τ0, ln τ0 and P0 with their errors
    BucciLine bucci;
    FitResult fit;  // the curve, the fitted peak and its background, for a picture
};

// One line of the relaxation map: ln τ at the two ends of the map's range.
struct RelaxationMapLine {
    std::size_t window = 0;  // 0-based, in the order of the curves
    std::array<double, 2> T_K{};
    std::array<double, 2> lnTau{};
};

struct ThermalWindowResult {
    std::vector<ThermalWindow> windows;
    // Three windows or more whose E and τ0 have errors: the compensation line.
    std::optional<CompensationLine> compensation;
    // One line per window, all over one range: from the lowest temperature of
    // the windows' Bucci lines to the highest, widened to take Tc in when the
    // lines meet within twice that range.
    std::vector<RelaxationMapLine> map;
    std::vector<ThermalWindowWarning> warnings;
};

// The Debye fit of one window's curve (one first-order peak, the background as
// the curve supports, τ0 free over kDipoleFrequencyRange) and its Bucci line.
// Throws FitError or FitCancelled as FitCurve does, and MethodError for a curve
// of fewer than five points.
ThermalWindow AnalyseThermalWindow(const MeasuredCurve& curve, std::optional<double> Tp_K,
                                   const ThermalWindowSettings& settings,
                                   const std::atomic<bool>* cancel = nullptr);

// The windows judged one by one and together: the warnings of each, the
// compensation line and the map.
ThermalWindowResult GatherThermalWindows(std::vector<ThermalWindow> windows);

}  // namespace tsc::analysis
