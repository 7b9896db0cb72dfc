#pragma once

#include "analysis/reading/MeasuredCurve.h"

// The part of a measured curve a classical method is asked to read, so that
// a peak can be taken apart from its neighbours or from a noisy start.
namespace tsc::analysis {

// The points from `from_K` to `to_K`, both included; an infinite bound leaves
// its side open, and bounds the wrong way round keep nothing.
//   {200, 250, 300, 350}, 250 .. 300    -> {250, 300}
//   {200, 250, 300, 350}, -inf .. 260   -> {200, 250}
//   {200, 250, 300, 350}, 400 .. +inf   -> {}
MeasuredCurve PointsBetween(const MeasuredCurve& curve, double from_K, double to_K);

}  // namespace tsc::analysis
