#pragma once

#include <vector>

// Whether a curve's currents hold anything to analyse: the fit and every
// classical method refuse the same curves for the same reason.
namespace tsc::analysis {

enum class CurrentSign {
    Positive,  // some current lies above 0
    AllZero,   // every current is 0: nothing was measured, or nothing read
    Negative,  // none lies above 0 and some below: a depolarisation current, or one
               // inverted that was not to be
};

//   {0, 1, 3, 1} -> Positive    {0, 0, 0} -> AllZero    {0, -1, -3, -1} -> Negative
CurrentSign CurveCurrentSign(const std::vector<double>& I);

}  // namespace tsc::analysis
