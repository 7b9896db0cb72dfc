#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/methods/InitialRise.h"
#include "analysis/reading/MeasuredCurve.h"

// Partial heating (and the Tm–Tstop method of thermoluminescence): each curve
// is measured after the sample was heated to a stop temperature and cooled
// again, so the relaxations (or traps) that empty below Tstop are gone. The
// initial rise of each curve gives the E of the shallowest that are left: one
// relaxation keeps E and Tm flat against Tstop, a distribution of E makes E
// rise with it.
namespace tsc::analysis {

struct PartialHeatingCurve {
    std::string source;
    double Tstop_K = 0;
    InitialRiseResult rise;  // Tm, E and its error (NaN with too few points), the range
};

// How E goes with Tstop: the slope of a line through E against Tstop, each E
// weighted by its error, and whether it differs from zero by more than three
// of its standard errors.
enum class EnergyTrendKind { Rising, Flat, Falling, Unknown };

struct EnergyTrend {
    EnergyTrendKind kind = EnergyTrendKind::Unknown;  // Unknown: fewer than two E with errors
    double slope_eV_per_K = 0, slope_stderr = 0;
    double E_first_eV = 0, E_last_eV = 0;  // at the lowest and highest Tstop with an E
    double Tstop_first_K = 0, Tstop_last_K = 0;
};

enum class PartialHeatingWarningKind {
    StopsNotRising,    // curve: its Tstop_K is not above the one before
    StopAboveMaximum,  // curve: Tstop_K above its Tm_K, where no maximum can be left
    InitialRise,       // curve: `rise`, a warning of its initial rise
};

struct PartialHeatingWarning {
    PartialHeatingWarningKind kind = PartialHeatingWarningKind::StopsNotRising;
    std::size_t curve = 0;  // 0-based, in the order of the curves
    double Tstop_K = 0, Tm_K = 0;
    InitialRiseWarning rise{};
};

struct PartialHeatingResult {
    std::vector<PartialHeatingCurve> curves;
    EnergyTrend trend;
    std::vector<PartialHeatingWarning> warnings;
};

// The initial rise of the curve's highest maximum. Throws MethodError as
// InitialRise does.
PartialHeatingCurve AnalysePartialHeatingCurve(const MeasuredCurve& curve, double Tstop_K);

// The curves in the order measured: the trend of E and the warnings.
PartialHeatingResult GatherPartialHeating(std::vector<PartialHeatingCurve> curves);

}  // namespace tsc::analysis
