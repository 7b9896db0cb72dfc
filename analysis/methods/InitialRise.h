#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

// The initial-rise method: on the low-temperature side of a peak, while only a
// few per cent of its charge has left, I ∝ exp(−E/kT) whatever the kinetic
// order, so ln I against 1/kT is a straight line of slope −E (k/eV = 8.629e-5
// eV/K, the simulator's constants).
namespace tsc::analysis {

struct InitialRiseSettings {
    std::optional<double> peakTm_K;  // the maximum nearest to it; none: the highest
    double upTo = 0.15;              // the upper cut, as a fraction of Im (0 < upTo < 1)
    // Upper cuts at which E is worked out again, to show how it depends on the cut.
    std::vector<double> cuts = {0.05, 0.10, 0.15, 0.20};
};

struct InitialRiseCut {
    double upTo = 0;
    // NaN where fewer than two points lie below the cut; the error also with two,
    // which always lie on their line.
    double E_eV = 0, E_eV_stderr = 0;
    std::size_t points = 0;
};

enum class InitialRiseWarningKind {
    TooFewPoints,        // points: fewer than 5 in the range
    OverlappingPeak,     // T_K: another maximum (with the curve at `fraction` of Im in the
                         // valley between) or a shoulder below the peak
    EnergyDependsOnCut,  // E_eV: the result; otherE_eV at the cut `fraction` differs by more
                         // than 5 % and three of its standard errors
};

struct InitialRiseWarning {
    InitialRiseWarningKind kind;
    std::size_t points = 0;
    double T_K = 0;
    double fraction = 0;
    double E_eV = 0, otherE_eV = 0;
};

struct InitialRiseResult {
    double Tm_K = 0, Im = 0;           // the peak's maximum, on the smoothed curve
    double E_eV = 0, E_eV_stderr = 0;  // NaN as for the cuts
    double T_from_K = 0, T_to_K = 0;   // the range fitted, both ends included
    std::size_t points = 0;
    double noise = 0;  // the scatter of the measured points
    std::vector<InitialRiseCut> cuts;
    std::vector<InitialRiseWarning> warnings;
};

// The range runs from the first point above the noise (five times its scatter,
// and never below the valley to a lower maximum) up to the last point below
// upTo·Im, both counted back from the cut so that the range is one unbroken
// run. The line is fitted to ln I of the measured points, unweighted.
// Throws MethodError (TooFewPoints, NoMaximum) when there is no peak to take.
InitialRiseResult InitialRise(const MeasuredCurve& curve, const InitialRiseSettings& settings);

}  // namespace tsc::analysis
