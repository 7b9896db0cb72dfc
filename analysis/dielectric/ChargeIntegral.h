#pragma once

#include <span>
#include <vector>

// The charge a depolarization current carries, integrated over temperature on
// the measured points by the trapezoid rule. Dividing by the heating rate turns
// ∫I dT into ∫I dt.
namespace tsc::analysis {

// ∫ from T[i] to the last point of I dT, for each i, summed from the end
// backwards so that the small integrals of the tail keep their own digits.
//   T {0, 1, 2}, I {1, 1, 1} -> {2, 1, 0}
std::vector<double> IntegralToEnd(std::span<const double> T, std::span<const double> I);

// The weight of point j in the trapezoid sum over the whole curve:
// (T[j+1] − T[j−1])/2 inside, half a step at either end.
//   T {0, 1, 3} -> {0.5, 1.5, 1}
std::vector<double> TrapezoidWeights(std::span<const double> T);

// Σ w_j² over the points from i to the end, with w_i the half step of a sum
// that starts at i: the variance of IntegralToEnd[i] per unit variance of
// independent noise on each current. 0 at the last point.
//   T {0, 1, 2} -> {1.5, 0.5, 0}
std::vector<double> IntegralToEndNoiseFactor(std::span<const double> T);

}  // namespace tsc::analysis
