#include "analysis/global/PeakMatching.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FitTolerance.h"
#include "analysis/models/PeakModels.h"

namespace tsc::analysis {
namespace {

TEST(PeakMatchingTest, PredictedMaximumIsTheFirstOrderPeaksOwn) {
    const struct {
        double E_eV, V_per_s, B_K_per_min;
    } cases[] = {
        {1.0, 1e12, 1},  // an ordinary trap, slow
        {1.0, 1e12, 10},
        {0.3, 1e6, 2},    // shallow, low temperatures
        {2.0, 1e20, 50},  // deep, fast
    };
    for (const auto& c : cases) {
        const double beta = c.B_K_per_min / 60;
        const double Tm = PredictedMaximum(c.E_eV, c.V_per_s, beta);
        const PeakParameters peak{c.E_eV, std::log10(c.V_per_s), 10, 1};
        const PeakContext context{.T0 = 0.5 * Tm, .heatingRate_K_per_s = beta};
        // The bisection of the model's slope stops within about a millikelvin.
        EXPECT_TRUE(test::WithinRelative(FindPeakMaximum(peak, context).Tm, Tm, 1e-5))
            << c.E_eV << " eV at " << c.B_K_per_min << " K/min";
    }
}

TEST(PeakMatchingTest, PairsNearestFirstEachFittedMaximumOnce) {
    const struct {
        std::vector<double> predicted, fitted;
        std::vector<int> expected;
    } cases[] = {
        {{400, 450}, {452, 405, 300}, {1, 0}},
        {{400, 450}, {420}, {0, -1}},
        {{400, 410}, {409}, {-1, 0}},  // the nearer claims it, the other goes without
        {{400}, {}, {-1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MatchMaxima(c.predicted, c.fitted))
            << testing::PrintToString(c.predicted) << " " << testing::PrintToString(c.fitted);
}

}  // namespace
}  // namespace tsc::analysis
