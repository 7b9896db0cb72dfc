/*
 * Each thermal-window curve gets one fit as a single first-order dipole peak. It is turned into τ0
 * and cross-checked against a Bucci line on the currents less the fitted background.
 * GatherThermalWindows runs once over all windows after AnalyseThermalWindow has run on each. It
 * judges every window and fits the compensation line through (E, ln τ0). It then builds
 * relaxation-map lines over one shared temperature range.
 */
#include "analysis/dielectric/ThermalWindows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/fitting/Fit.h"
#include "analysis/fitting/FitLimits.h"
#include "analysis/methods/SmoothedCurve.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

using Kind = ThermalWindowWarningKind;

// This converts the heating rate from K/min to the K/s that the Bucci integral takes.
constexpr double kSecondsPerMinute = 60;
// The Bucci line and the fit see the same points but weigh them differently.
// The line's points share the charge summed over the tail, so its error, which
// takes them as independent, is about half their real scatter (measured over
// 240 windows of 1 % noise), and its trapezoid sums carry a bias of a per cent
// or so on a peak sampled every kelvin: the two disagree only when they are
// further apart than three standard errors of both and than this.
constexpr double kBucciAgreementFraction = 0.05;
constexpr double kBucciAgreementErrors = 3;
// With fewer windows than this that have finite errors, no compensation line is fitted.
constexpr std::size_t kFewestWindows = 3;
// The map takes Tc in when it lies within this factor of the windows' range.
constexpr double kMapReachFactor = 2;

// The model is fixed to one first-order dipole peak in the dipole frequency ranges. Only the
// heating rate and the area come from the user's settings.
FitSettings WindowFitSettings(const ThermalWindowSettings& settings) {
    FitSettings fit;
    fit.heatingRate_K_per_min = settings.heatingRate_K_per_min;
    fit.area_mm2 = settings.area_mm2;
    fit.peakCount = 1;
    fit.order = PeakOrder::First;
    fit.kind = PeakKind::Dipole;
    fit.frequency_per_s = kDipoleFrequencyRange;
    fit.usualFrequency_per_s = kDipoleUsualFrequencyRange;
    return fit;
}

// The measured currents less the fitted background, which the Bucci integral
// would otherwise sum with the peak.
std::vector<double> WithoutBackground(const FitResult& fit) {
    // Fitted minus the sum of peak components is the background. For measured 10, fitted 9 and
    // components 7, the background is 2, which leaves 8.
    std::vector<double> I = fit.measured;
    for (std::size_t i = 0; i < I.size(); ++i) {
        double peaks = 0;
        for (const std::vector<double>& component : fit.components)
            peaks += component[i];
        I[i] -= fit.fitted[i] - peaks;
    }
    return I;
}

// A fit describes the curve unless it carries either of these two warnings.
bool Describes(const FitResult& fit) {
    return std::none_of(fit.warnings.begin(), fit.warnings.end(), [](const FitWarning& w) {
        return w.kind == FitWarning::Kind::ModelDoesNotDescribe ||
               w.kind == FitWarning::Kind::ResidualStructure;
    });
}

void JudgeWindow(const ThermalWindow& window, std::size_t index,
                 std::vector<ThermalWindowWarning>& warnings) {
    const auto add = [&](ThermalWindowWarning w) {
        w.window = index;
        warnings.push_back(w);
    };
    // Without a peak every later check lacks its inputs, so NoPeak is the only warning.
    if (window.fit.peaks.empty()) {
        add({.kind = Kind::NoPeak});
        return;
    }
    if (!window.fit.converged)
        add({.kind = Kind::FitNotConverged});
    // Maxima are counted on the smoothed measured currents, not on the fit.
    const std::vector<CurveMaximum> maxima =
        FindMaxima(SmoothCurve({window.source, window.fit.T, window.fit.measured}));
    if (maxima.size() > 1)
        add({.kind = Kind::TwoMaxima, .count = maxima.size()});
    if (!Describes(window.fit))
        add({.kind = Kind::PoorFit, .r_squared = window.fit.r_squared});
    for (const PeakFlag flag : window.fit.peaks.front().flags)
        add({.kind = Kind::PeakFlagged, .flag = flag});
    if (!window.bucci.found) {
        add({.kind = Kind::NoBucciLine});
    } else {
        const double apart = std::fabs(window.E_eV - window.bucci.E_eV);
        // This is the combined standard error of the two estimates taken as independent.
        const double errors = std::hypot(window.E_eV_stderr, window.bucci.E_eV_stderr);
        // NaN errors (two points) say nothing either way: only the fraction then.
        const bool beyondErrors = !(apart <= kBucciAgreementErrors * errors);
        // For E 0.80 ± 0.01 against Bucci 0.70 ± 0.02, the gap is 0.10. That is above 3 × 0.022
        // and above 0.05 × 0.80 = 0.04, so the window warns.
        if (beyondErrors && apart > kBucciAgreementFraction * window.E_eV)
            add({.kind = Kind::BucciDisagrees,
                 .E_eV = window.E_eV,
                 .E_stderr_eV = window.E_eV_stderr,
                 .otherE_eV = window.bucci.E_eV,
                 .otherE_stderr_eV = window.bucci.E_eV_stderr});
    }
    // This is checked only when a polarization temperature was given; a NaN Tm never warns.
    if (window.Tp_K && window.Tm_K < *window.Tp_K)
        add({.kind = Kind::MaximumBelowPolarization, .Tm_K = window.Tm_K, .Tp_K = *window.Tp_K});
}

std::vector<RelaxationMapLine> MapOf(const std::vector<ThermalWindow>& windows,
                                     const std::optional<CompensationLine>& compensation) {
    // The range covers each peaked window's Bucci range where one was found, and otherwise the
    // ends of its fitted curve.
    double low = std::numeric_limits<double>::infinity(), high = 0;
    for (const ThermalWindow& window : windows) {
        if (window.fit.peaks.empty())
            continue;
        const bool measured = window.bucci.found;
        low = std::min(low, measured ? window.bucci.T_from_K : window.fit.T.front());
        high = std::max(high, measured ? window.bucci.T_to_K : window.fit.T.back());
    }
    // When no window has a peak, the map is empty.
    if (!(low < high))
        return {};
    if (compensation && std::isfinite(compensation->Tc_K)) {
        const double Tc = compensation->Tc_K;
        // For windows covering 200–300 K, a Tc of 500 K lies below 600 and stretches the range to
        // 500 K. A Tc of 700 K is left out.
        if (Tc > low / kMapReachFactor && Tc < high * kMapReachFactor) {
            low = std::min(low, Tc);
            high = std::max(high, Tc);
        }
    }
    std::vector<RelaxationMapLine> map;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const ThermalWindow& window = windows[w];
        if (window.fit.peaks.empty())
            continue;
        RelaxationMapLine line;
        line.window = w;
        line.T_K = {low, high};
        // ln τ = ln τ0 + E/kT is taken at both shared ends, so every line spans the same
        // temperatures.
        for (std::size_t end = 0; end < 2; ++end)
            line.lnTau[end] = window.dipole.lnTau0 + window.E_eV / (kBoltzmann_eV * line.T_K[end]);
        map.push_back(line);
    }
    return map;
}

}  // namespace

ThermalWindow AnalyseThermalWindow(const MeasuredCurve& curve, std::optional<double> Tp_K,
                                   const ThermalWindowSettings& settings,
                                   const std::atomic<bool>* cancel) {
    ThermalWindow window;
    window.source = curve.source;
    window.Tp_K = Tp_K;
    // The cancel flag is handed to the fit unchanged.
    window.fit = FitCurve(curve, WindowFitSettings(settings), cancel);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (window.fit.peaks.empty()) {
        window.Tm_K = window.E_eV = window.E_eV_stderr = nan;
        // NaN fills all seven fields of DipolePeak.
        window.dipole = {nan, nan, nan, nan, nan, nan, nan};
        return window;
    }
    const PeakResult& peak = window.fit.peaks.front();
    window.Tm_K = peak.Tm_K;
    window.E_eV = peak.E_eV;
    window.E_eV_stderr = peak.E_eV_stderr;
    window.dipole = DipoleUnitsOf(peak);
    // The Bucci check uses the currents without background, the heating rate in K/s and the fit's
    // noise.
    window.bucci =
        BucciCrossCheck(window.fit.T, WithoutBackground(window.fit),
                        settings.heatingRate_K_per_min / kSecondsPerMinute, window.fit.noise);
    return window;
}

ThermalWindowResult GatherThermalWindows(std::vector<ThermalWindow> windows) {
    ThermalWindowResult result;
    std::vector<CompensationPoint> points;
    for (std::size_t w = 0; w < windows.size(); ++w) {
        JudgeWindow(windows[w], w, result.warnings);
        // Every window is judged, but only windows with a peak and finite errors of E and ln τ0
        // enter the compensation fit.
        if (!windows[w].fit.peaks.empty() && std::isfinite(windows[w].E_eV_stderr) &&
            std::isfinite(windows[w].dipole.lnTau0_stderr))
            points.push_back({windows[w].E_eV, windows[w].E_eV_stderr, windows[w].dipole.lnTau0,
                              windows[w].dipole.lnTau0_stderr,
                              windows[w].dipole.correlation_E_lnTau0});
    }
    if (points.size() < kFewestWindows) {
        result.warnings.push_back({.kind = Kind::TooFewWindows, .count = points.size()});
    } else {
        result.compensation = FitCompensationLine(points);
        if (!result.compensation)
            result.warnings.push_back({.kind = Kind::TooFewWindows, .count = 1});
        else if (result.compensation && !std::isfinite(result.compensation->Tc_K))
            result.warnings.push_back({.kind = Kind::NoCompensation});
        else if (result.compensation->chi_squared > result.compensation->chi_squared_limit)
            result.warnings.push_back(
                {.kind = Kind::NotCompensating,
                 .chi_squared = result.compensation->chi_squared,
                 .chi_squared_limit = result.compensation->chi_squared_limit,
                 .degrees_of_freedom = result.compensation->degrees_of_freedom});
    }
    // A finite Tc widens the map even when a NotCompensating warning was given.
    result.map = MapOf(windows, result.compensation);
    // The windows are moved only after MapOf has read them.
    result.windows = std::move(windows);
    return result;
}

}  // namespace tsc::analysis
