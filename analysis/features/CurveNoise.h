#pragma once

#include <span>
#include <vector>

// What a curve says about itself before any model: the scatter of its points,
// and where a model leaves structure in the residuals.
namespace tsc::analysis {

// The points' standard deviation, from the median absolute deviation of the
// second differences y[i−1] − 2y[i] + y[i+1] (each times its point's weight
// when `w` is not empty), divided by 0.6745·√6. It holds where the curve is
// smooth on the scale of its sampling; a coarse curve's own curvature makes it
// larger, never smaller.
//   a straight line -> 0;   unit Gaussian noise on a smooth curve -> about 1
double EstimateNoise(std::span<const double> y, std::span<const double> w);

// The finest scatter a curve of values scaled to a largest value of 1 is
// judged against. An exact curve (a calculation, or one written with all its
// digits) has second differences of almost nothing where it is flat, so its
// estimate above falls towards 0 and a model's difference of a part in 10⁸
// (the simulator's own quadrature at a fine precision) would read as structure
// thousands of noise deviations strong. No measurement resolves a part per
// million of its range, and the models are evaluated far more finely than
// that, so nothing below it is taken for the curve's scatter.
inline constexpr double kRelativeNoiseFloor = 1e-6;

// kRelativeNoiseFloor in the units of weighted residuals w·(y − f): times the
// median weight (w empty: every weight 1).   {} -> 1e-6;   {1, 4, 9} -> 4e-6
double NoiseFloor(std::span<const double> w);

// EstimateNoise, never below NoiseFloor.
double NoiseWithFloor(std::span<const double> y, std::span<const double> w);

// The strongest run of positive residuals (a place where the model falls
// short): its significance z = Σr / (σ·√length), and where it is largest.
struct ResidualRun {
    double z = 0;
    std::size_t peakIndex = 0;  // the point of the largest residual in the run
    std::size_t length = 0;
};

// Each residual averaged with its neighbours (two at the ends), so that noise
// does not cut a run of one sign in pieces:  {3, -1, 1, 5} -> {1, 1, 5/3, 3}
std::vector<double> AveragedOverThree(std::span<const double> residuals);

// Runs of positive residuals, the most significant first. Residuals are
// smoothed over three points first so that noise does not cut a run in pieces.
std::vector<ResidualRun> PositiveRuns(std::span<const double> residuals, double noise);

}  // namespace tsc::analysis
