#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "analysis/features/PeakFinder.h"

// A measured curve smoothed just enough for its noise, and its maxima: what the
// classical kinetic methods read the peak temperature, the peak current and
// the half-intensity points from.
namespace tsc::analysis {

struct SmoothedCurve {
    std::vector<double> T;
    std::vector<double> I;  // the measured currents
    std::vector<double> y;  // the smoothed currents (the measured ones on a clean curve)
    double noise = 0;  // scatter of the measured points, from the median about local quadratics
    double smoothedNoise = 0;    // what is left of it in y
    std::size_t halfWindow = 0;  // points on each side of the local quadratic; 0: not smoothed
    std::vector<PeakCandidate> features;  // peaks and shoulders, from the second derivative
};

// At least five points (throws MethodError TooFewPoints). A curve whose noise
// is below 1e-4 of its highest value is taken as it is; otherwise each point
// becomes the value of a quadratic fitted to its 2h + 1 neighbours, with the
// smallest h that brings the noise left below 0.3 % of the highest value (h at
// most a twentieth of the points).
SmoothedCurve SmoothCurve(const MeasuredCurve& curve);

struct CurveMaximum {
    std::size_t index = 0;  // the highest smoothed point
    // The vertex of a parabola fitted to the measured points around it, those
    // whose smoothed value lies within ten smoothed noise scatters of the top,
    // at least three: a flat top read from three points alone moves by most of
    // a kelvin with 0.5 % noise, while on a clean curve more points would let
    // the peak's asymmetry move the vertex.
    double Tm_K = 0;
    double Im = 0;  // the parabola's value there
};

// The maxima of the smoothed curve, by rising T. A maximum counts when it
// stands out of the dips that part it from higher ground by more than ten
// times the smoothed noise (fewer let the ripples of a noisy tail through) and
// 1 % of the curve's highest value; points at the ends of the curve are not
// maxima.
std::vector<CurveMaximum> FindMaxima(const SmoothedCurve& curve);

// Index of the lowest smoothed point between two maxima (by their indices).
std::size_t ValleyBetween(const SmoothedCurve& curve, std::size_t from, std::size_t to);

// The position in `maxima` of the one nearest to Tm_K, or without Tm_K the highest. Throws
// MethodError NoMaximum when there is none.
std::size_t ChooseMaximum(const std::vector<CurveMaximum>& maxima, std::optional<double> Tm_K);

}  // namespace tsc::analysis
