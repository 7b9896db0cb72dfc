/*
 * Turns the attempt the search chose into the result the user reads. Each peak gets its values in
 * physical units, its standard errors and its flags. The result also gets the component and fitted
 * curves in the curve's own units, the figures of merit and the warnings. AssembleResult does this
 * in one pass over the peaks and then one over the points. It then appends warnings in a fixed
 * order: first the earlier steps' warnings, then the residual-structure warning, then
 * AddPeakWarnings (which may clear converged), then AddQualityWarnings.
 */
#include "analysis/fitting/FitAssembly.h"
#include "analysis/fitting/FitQuality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/fitting/PeakSoundness.h"
#include "analysis/fitting/ResidualStructure.h"

namespace tsc::analysis {

namespace {

// True only for flags saying E or V stopped at an end of its range; bounds of b or of the width do
// not count towards a result at bounds.
bool AtBound(PeakFlag f) {
    switch (f) {
        case PeakFlag::EnergyAtLowerBound:
        case PeakFlag::EnergyAtUpperBound:
        case PeakFlag::FrequencyAtLowerBound:
        case PeakFlag::FrequencyAtUpperBound:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Errors are estimated once, for the best parameters, and the flags come from the search's own
// Judge, so the result is judged by the same limits the search used. In each peak's error array,
// e[0] is E, e[1] is log10 V and e[2] is log10 N.
FitResult AssembleResult(const AssemblyInput& in, Attempt& best, const StartSearch& search) {
    const MeasuredCurve& curve = *in.curve;
    const FitData& data = *in.data;
    const ParameterErrors errors = EstimateErrors(data, *in.background, in.solve, best.parameters);
    const std::vector<std::vector<PeakFlag>> flags = search.Judge(best.parameters);
    // With logScale set to 0, the maxima and component curves come out in the curve's units, while
    // data.context gives curves in the fit's scale (y = I/scale).
    PeakContext unscaled = data.context;
    unscaled.logScale = 0;

    FitResult r;
    r.source = curve.source;
    r.settings = in.settings;
    r.points = curve.size();
    r.converged = best.converged;
    r.iterations = best.iterations;
    r.T = curve.T;
    r.measured = curve.I;
    // heightNoise is in the fit's scale; multiplying by scale reports it in the curve's units.
    r.noise = in.heightNoise * in.scale;
    const std::size_t n = curve.size();
    std::vector<double> fittedScaled(n, 0.0);
    struct Component {
        PeakResult result;
        std::vector<double> curve;
        double T1 = 0, T2 = 0;  // where it is half its maximum
    };
    std::vector<Component> components;
    for (std::size_t k = 0; k < best.parameters.peaks.size(); ++k) {
        const PeakParameters& p = best.parameters.peaks[k];
        const auto& e = errors.peaks[k];
        PeakResult pr;
        pr.order = in.settings.order;
        pr.b = p.b;
        // e[3] is read as b's error for the general order, and as the width's error when the width
        // is fitted; other orders report b's error as 0.
        pr.b_stderr = in.settings.order == PeakOrder::General ? e[3] : 0;
        if (in.solve.fitWidth) {
            pr.E_width_eV = p.E_width_eV;
            pr.E_width_eV_stderr = e[3];
        }
        pr.E_eV = p.E_eV;
        pr.E_eV_stderr = e[0];
        // V and N are fitted as log10; their errors follow by the delta method.
        pr.V_per_s = std::pow(10.0, p.log10V);
        // V = 10^x, so dV/dx = V·ln10. For example, an error of 0.1 in log10 V at V = 1e12 gives
        // about 2.3e11 s⁻¹.
        pr.V_per_s_stderr = pr.V_per_s * std::numbers::ln10 * e[1];
        pr.N_per_cm2 = std::pow(10.0, p.log10N);
        pr.N_per_cm2_stderr = pr.N_per_cm2 * std::numbers::ln10 * e[2];
        pr.correlation_E_V = errors.correlationEV[k];
        const PeakMaximum top = FindPeakMaximum(p, unscaled);
        pr.Tm_K = top.Tm;
        pr.Im = top.Im;
        // Judge returns one flag list per peak, in the order of best.parameters.peaks, so index k
        // matches.
        pr.flags = flags[k];
        // Each NaN error calls AddFlag with ErrorsUnknown; AddPeakWarnings later turns any such
        // flag into a single warning for the whole result.
        for (double s : {pr.E_eV_stderr, pr.V_per_s_stderr, pr.N_per_cm2_stderr, pr.b_stderr})
            if (std::isnan(s))
                AddFlag(pr.flags, PeakFlag::ErrorsUnknown);
        // At σ = 0 the curve's slope by σ is 0 and σ has no error of its own;
        // the flag WidthAtLowerBound says what that means.
        if (in.solve.fitWidth && std::isnan(pr.E_width_eV_stderr) &&
            std::find(pr.flags.begin(), pr.flags.end(), PeakFlag::WidthAtLowerBound) ==
                pr.flags.end())
            AddFlag(pr.flags, PeakFlag::ErrorsUnknown);
        // With E fixed, its error says nothing about whether the data determine it, so the test is
        // skipped.
        if (!in.solve.fixE && EnergyUndetermined(pr.E_eV, pr.E_eV_stderr))
            AddFlag(pr.flags, PeakFlag::EnergyUndetermined);
        // The scaled curve adds up to the model in the fit's scale, used for the residuals and
        // figures. The unscaled one is the component that is reported. T1 and T2 are temperatures,
        // so the scale plays no part in them.
        std::vector<double> scaled = PeakCurve(p, data.context, curve.T);
        for (std::size_t i = 0; i < n; ++i)
            fittedScaled[i] += scaled[i];
        std::vector<double> component = PeakCurve(p, unscaled, curve.T);
        const PeakOutline outline = OutlineOf(p, data.context);
        components.push_back({pr, std::move(component), outline.T1, outline.T2});
    }
    // Peaks are numbered from low to high Tm. Only result and curve are moved out afterwards, so
    // components[k].T1/T2 stay valid and line up with r.peaks[k] below.
    std::sort(components.begin(), components.end(),
              [](const Component& a, const Component& b) { return a.result.Tm_K < b.result.Tm_K; });
    for (Component& c : components) {
        r.peaks.push_back(std::move(c.result));
        r.components.push_back(std::move(c.curve));
    }
    std::vector<double> weightedResidual(n);
    // The background is reported in the curve's units through scale, with its covariance.
    r.background =
        in.background->Report(best.parameters.background, errors.backgroundCovariance, in.scale);

    // The figures, in the fit's scale: y = I/scale.
    double absolute = 0, sum = 0, squares = 0, weighted = 0, mean = 0, total = 0;
    // The mean of y over all n points, for the total sum of squares that R² needs.
    for (double y : data.y)
        mean += y / static_cast<double>(n);
    r.fitted.resize(n);
    r.residual.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The background is added after every peak, so fittedScaled then holds the whole model in
        // the fit's scale.
        fittedScaled[i] +=
            in.background->At(best.parameters.background.data(), curve.T[i], nullptr);
        const double residual = data.y[i] - fittedScaled[i];
        r.fitted[i] = fittedScaled[i] * in.scale;
        r.residual[i] = curve.I[i] - r.fitted[i];
        absolute += std::fabs(residual);
        sum += data.y[i];
        squares += residual * residual;
        // Empty weights mean every point counts with weight 1.
        const double w = data.w.empty() ? 1.0 : data.w[i];
        weighted += residual * residual * w * w;
        weightedResidual[i] = residual * w;
        total += (data.y[i] - mean) * (data.y[i] - mean);
    }
    // Points less free parameters. For example, 200 points with 11 free parameters divide the
    // weighted sum by 189.
    const int dof = static_cast<int>(n) -
                    FreeParameterCount(in.solve, *in.background, static_cast<int>(r.peaks.size()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // FOM = 100·Σ|r|/Σy; for example, Σ|r| = 2 and Σy = 100 give 2 %. R² is NaN when every y is
    // equal, and χ² is NaN when dof ≤ 0. AddQualityWarnings treats such NaNs as failing.
    r.fom_percent = sum > 0 ? 100 * absolute / sum : nan;
    r.r_squared = total > 0 ? 1 - squares / total : nan;
    r.reduced_chi_squared = dof > 0 ? weighted / dof : nan;

    // What the reader must know: peaks kept though doubtful, unknown errors,
    // a result at the bounds.
    // Structure left in the residuals: the peaks under it are marked, since
    // their errors assume a fit at its optimum.
    const ResidualStructure structure =
        StrongestResidualRun(data.T, data.y, data.w, weightedResidual);
    // A peak is marked when its half-maximum span [T1, T2] overlaps the run's span [lowT, highT].
    const bool structureLeft = structure.z > kResidualStructureSignificance;
    if (structureLeft)
        for (std::size_t k = 0; k < r.peaks.size(); ++k)
            if (components[k].T1 <= structure.highT && components[k].T2 >= structure.lowT)
                AddFlag(r.peaks[k].flags, PeakFlag::ResidualStructure);
    r.warnings = in.warnings;
    if (structureLeft)
        r.warnings.push_back({.kind = FitWarning::Kind::ResidualStructure,
                              .Tm_K = 0.5 * (structure.lowT + structure.highT)});
    // This may clear r.converged, so it runs before anything that reports convergence.
    AddPeakWarnings(r.peaks, r.warnings, r.converged);
    AddQualityWarnings(r, r.warnings);
    return r;
}

// An empty peak list starts allAtBounds as false, so a result without peaks is never called a
// result at bounds.
void AddPeakWarnings(const std::vector<PeakResult>& peaks, std::vector<FitWarning>& warnings,
                     bool& converged) {
    bool someUnknown = false, allAtBounds = !peaks.empty();
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        const PeakResult& p = peaks[k];
        // Every peak must carry at least one E or V bound flag for the whole result to count as at
        // bounds.
        allAtBounds = allAtBounds && std::any_of(p.flags.begin(), p.flags.end(), AtBound);
        // Every flag other than ErrorsUnknown becomes one PeakFlagged warning, numbered from 1 in
        // the order given (by Tm in AssembleResult).
        for (PeakFlag f : p.flags) {
            if (f == PeakFlag::ErrorsUnknown) {
                someUnknown = true;
                continue;
            }
            FitWarning w;
            w.kind = FitWarning::Kind::PeakFlagged;
            w.flag = f;
            w.peak = static_cast<int>(k + 1);
            w.Tm_K = p.Tm_K;
            warnings.push_back(w);
        }
    }
    if (someUnknown)
        warnings.push_back({.kind = FitWarning::Kind::SomeErrorsUnknown});
    // A result at bounds gets ResultAtBounds only, not NotConverged as well, even if it had not
    // converged.
    if (allAtBounds) {
        converged = false;
        warnings.push_back({.kind = FitWarning::Kind::ResultAtBounds});
    } else if (!converged) {
        warnings.push_back({.kind = FitWarning::Kind::NotConverged});
    }
}

}  // namespace tsc::analysis
