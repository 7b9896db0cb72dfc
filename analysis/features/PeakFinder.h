#pragma once

#include <vector>

// Where the peaks of a curve are, found from the curve alone: the minima of its
// smoothed second derivative mark the peaks, shoulders included, and the
// curvature there gives a first activation energy.
namespace tsc::analysis {

struct PeakCandidate {
    double Tm = 0;     // K
    double E_eV = 0;   // from the curvature of the curve at Tm
    double depth = 0;  // −y″ at Tm, in the curve's scale per K²: the ranking
};

struct PeakSearch {
    std::vector<PeakCandidate> candidates;  // deepest first
    double noise = 0;                       // the scatter of the points about the smooth curve
};

// `y` in any positive scale; T strictly increasing, at least five points; b the
// kinetic order the energies are estimated for.
PeakSearch FindPeakCandidates(const std::vector<double>& T, const std::vector<double>& y, double b);

// A first activation energy from the curvature of ln y at a peak's maximum:
// (ln y)″ = −(E/kTm²)²/b − 2E/(kTm³) for order b (1: the first order).
// A peak of 1 eV at 400 K has (ln y)″ ≈ −0.0050 per K².
double EnergyFromCurvature(double Tm, double curvatureOfLog, double b);

}  // namespace tsc::analysis
