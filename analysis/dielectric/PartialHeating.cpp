/*
 * Each partial heating curve is reduced to the initial rise of its highest maximum, and
 * GatherPartialHeating then takes all curves once, in the order measured. It warns per curve and
 * fits one weighted line of E against Tstop through TrendOf to say whether E rises, falls or stays
 * flat.
 */
#include "analysis/dielectric/PartialHeating.h"

#include <cmath>

namespace tsc::analysis {

namespace {

using Kind = PartialHeatingWarningKind;

// The slope counts as rising or falling only when it lies beyond this many of its own standard
// errors from zero.
constexpr double kTrendErrors = 3;

// The weighted line of E against Tstop with weights 1/σ², its slope's error
// from the weights, widened by √(χ²/(n − 2)) when the points scatter more.
EnergyTrend TrendOf(const std::vector<PartialHeatingCurve>& curves) {
    EnergyTrend trend;
    double s = 0, sx = 0, sy = 0;
    // Only curves with a finite E and a positive, finite error are kept here, so the later passes
    // see the same points the sums were built from.
    std::vector<const PartialHeatingCurve*> used;
    for (const PartialHeatingCurve& c : curves) {
        const double sigma = c.rise.E_eV_stderr;
        if (!std::isfinite(c.rise.E_eV) || !(sigma > 0) || !std::isfinite(sigma))
            continue;
        used.push_back(&c);
        const double w = 1 / (sigma * sigma);
        s += w;
        sx += w * c.Tstop_K;
        sy += w * c.rise.E_eV;
    }
    // With fewer than two usable E the trend keeps kind Unknown and a zero slope.
    if (used.size() < 2)
        return trend;
    // Centring on the weighted means makes the slope sxy/sxx, with the line through (meanX,
    // meanY).
    const double meanX = sx / s, meanY = sy / s;
    double sxx = 0, sxy = 0;
    for (const PartialHeatingCurve* c : used) {
        const double w = 1 / (c->rise.E_eV_stderr * c->rise.E_eV_stderr);
        sxx += w * (c->Tstop_K - meanX) * (c->Tstop_K - meanX);
        sxy += w * (c->Tstop_K - meanX) * (c->rise.E_eV - meanY);
    }
    // When every usable curve has the same Tstop, sxx is 0 and no slope exists, so the trend stays
    // Unknown.
    if (!(sxx > 0))
        return trend;
    trend.slope_eV_per_K = sxy / sxx;
    double chiSquared = 0;
    for (const PartialHeatingCurve* c : used) {
        const double r = c->rise.E_eV - meanY - trend.slope_eV_per_K * (c->Tstop_K - meanX);
        chiSquared += r * r / (c->rise.E_eV_stderr * c->rise.E_eV_stderr);
    }
    const double dof = static_cast<double>(used.size()) - 2;
    // The scale never drops below 1, so a tight fit does not shrink the error. With two points dof
    // is 0 and the weights alone set it. For four points with χ² = 6, dof = 2 gives a scale of 3
    // and an error √3 wider.
    const double scale = dof > 0 ? std::max(1.0, chiSquared / dof) : 1.0;
    trend.slope_stderr = std::sqrt(scale / sxx);
    // These are the usable curves at the lowest and highest Tstop; on a tie the earlier curve is
    // kept.
    const PartialHeatingCurve* first = used.front();
    const PartialHeatingCurve* last = used.front();
    for (const PartialHeatingCurve* c : used) {
        if (c->Tstop_K < first->Tstop_K)
            first = c;
        if (c->Tstop_K > last->Tstop_K)
            last = c;
    }
    trend.E_first_eV = first->rise.E_eV;
    trend.E_last_eV = last->rise.E_eV;
    trend.Tstop_first_K = first->Tstop_K;
    trend.Tstop_last_K = last->Tstop_K;
    // For a slope of 2e-4 eV/K with stderr 5e-5, the bar is 1.5e-4, so the trend is Rising.
    const double significant = kTrendErrors * trend.slope_stderr;
    trend.kind = trend.slope_eV_per_K > significant    ? EnergyTrendKind::Rising
                 : trend.slope_eV_per_K < -significant ? EnergyTrendKind::Falling
                                                       : EnergyTrendKind::Flat;
    return trend;
}

}  // namespace

PartialHeatingCurve AnalysePartialHeatingCurve(const MeasuredCurve& curve, double Tstop_K) {
    return {curve.source, Tstop_K, InitialRise(curve, InitialRiseSettings{})};
}

PartialHeatingResult GatherPartialHeating(std::vector<PartialHeatingCurve> curves) {
    PartialHeatingResult result;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const PartialHeatingCurve& curve = curves[c];
        // Each curve is compared only with the one just before it, usable or not. An equal Tstop
        // warns too, and the first curve never does.
        if (c > 0 && !(curve.Tstop_K > curves[c - 1].Tstop_K))
            result.warnings.push_back({.kind = Kind::StopsNotRising,
                                       .curve = c,
                                       .Tstop_K = curve.Tstop_K,
                                       .Tm_K = curve.rise.Tm_K});
        // A NaN Tm fails this comparison, so it gives no warning.
        if (curve.Tstop_K > curve.rise.Tm_K)
            result.warnings.push_back({.kind = Kind::StopAboveMaximum,
                                       .curve = c,
                                       .Tstop_K = curve.Tstop_K,
                                       .Tm_K = curve.rise.Tm_K});
        for (const InitialRiseWarning& warning : curve.rise.warnings)
            result.warnings.push_back({.kind = Kind::InitialRise,
                                       .curve = c,
                                       .Tstop_K = curve.Tstop_K,
                                       .Tm_K = curve.rise.Tm_K,
                                       .rise = warning});
    }
    // TrendOf reads the curves before they are moved into the result.
    result.trend = TrendOf(curves);
    result.curves = std::move(curves);
    return result;
}

}  // namespace tsc::analysis
