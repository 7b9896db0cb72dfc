#include "analysis/fitting/ResidualStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/fitting/FitLimits.h"

namespace tsc::analysis {
namespace {

// A smooth curve with noise whose spread grows with the signal (as counts'
// does), and residuals that are that noise alone, or the noise plus a bump a
// missing peak would leave.
struct Residuals {
    std::vector<double> T, y, r;
};

Residuals Make(double bump, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    Residuals d;
    for (int i = 0; i < 400; ++i) {
        const double T = 300 + i;
        const double signal = std::exp(-0.5 * std::pow((T - 450) / 30, 2));
        const double noise = 0.01 * std::sqrt(signal + 0.01) * normal(random);
        d.T.push_back(T);
        d.y.push_back(signal + noise);
        d.r.push_back(noise + bump * std::exp(-0.5 * std::pow((T - 470) / 6, 2)));
    }
    return d;
}

// Noise alone stays below the warning's threshold on every seed, however
// unequal it is; a bump of 3 % of the curve is far above it, and is found
// where it is.
TEST(ResidualStructureTest, NoiseIsQuietAMissingPeakIsNot) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        const Residuals quiet = Make(0, seed);
        EXPECT_LT(StrongestResidualRun(quiet.T, quiet.y, {}, quiet.r).z,
                  kResidualStructureSignificance);
        const Residuals bump = Make(0.03, seed);
        const ResidualStructure s = StrongestResidualRun(bump.T, bump.y, {}, bump.r);
        EXPECT_GT(s.z, kResidualStructureSignificance);
        EXPECT_LE(s.lowT, 470);
        EXPECT_GE(s.highT, 470);
    }
}

}  // namespace
}  // namespace tsc::analysis
