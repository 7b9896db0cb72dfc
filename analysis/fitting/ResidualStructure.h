#pragma once

#include <span>

// Whether a fit's residuals still show structure far beyond the curve's noise:
// a run of one sign that an added peak or a restart would take up. A fit that
// leaves one may have stopped short of the optimum, and its errors, estimated
// as if it had not, may be too small.
namespace tsc::analysis {

struct ResidualStructure {
    // The strongest run's significance z = |Σr| / (σ·√length), σ the noise of
    // the points around it, and the temperatures it spans.
    double z = 0;
    double lowT = 0, highT = 0;
};

// On residuals r = w·(y − f) at temperatures T; y and w as fitted (w empty:
// every point alike). Residuals are smoothed over three points first so that
// noise does not cut a run in pieces. Noise varies along a curve of counts or
// of noise proportional to the signal, so each run is judged against the
// scatter of the points around it, y in units of the curve's largest value
// so that the scatter is never taken below NoiseFloor (CurveNoise.h).
//   pure white noise of 300 points -> z about 3;   a missing peak -> z in the tens
ResidualStructure StrongestResidualRun(std::span<const double> T, std::span<const double> y,
                                       std::span<const double> w, std::span<const double> r);

}  // namespace tsc::analysis
