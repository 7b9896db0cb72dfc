#include "analysis/features/PeakFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FitTolerance.h"
#include "SyntheticCurve.h"

namespace tsc::analysis {
namespace {

using test::CurveRecipe;
using test::WithinRelative;

std::vector<double> SortedPlaces(const PeakSearch& search, std::size_t count) {
    std::vector<double> places;
    for (std::size_t k = 0; k < std::min(count, search.candidates.size()); ++k)
        places.push_back(search.candidates[k].Tm);
    std::sort(places.begin(), places.end());
    return places;
}

// The deepest candidates are the peaks: on a clean curve even those that show
// only as shoulders 20 K apart, on a noisy one those that stand out of the noise.
TEST(PeakFinderTest, FindsThePeaks) {
    struct Case {
        const char* name;
        CurveRecipe recipe;
        // Shoulders sit off their peak's maximum, and the wide smoothing a
        // noisy curve needs moves y″'s minimum towards the steeper side.
        double tolerance_K;
    };
    CurveRecipe shoulders;
    shoulders.peaks = {{1.0, 400, 10}, {1.3, 420, 10.1}, {1.6, 440, 10.2}, {2.0, 460, 10.3}};
    CurveRecipe noisy;
    noisy.peaks = {{1.0, 400, 10}, {1.4, 450, 10.1}, {1.8, 510, 10.2}};
    noisy.noise = 0.02;
    const Case cases[] = {{"shoulders", shoulders, 6}, {"noisy", noisy, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasuredCurve curve = test::MakeCurve(c.recipe);
        const PeakSearch search = FindPeakCandidates(curve.T, curve.I, 1);
        const std::vector<double> places = SortedPlaces(search, c.recipe.peaks.size());
        ASSERT_EQ(c.recipe.peaks.size(), places.size());
        for (std::size_t k = 0; k < places.size(); ++k)
            EXPECT_NEAR(c.recipe.peaks[k].Tm_K, places[k], c.tolerance_K);
    }
}

TEST(PeakFinderTest, EstimatesTheNoise) {
    CurveRecipe recipe;
    recipe.peaks = {{1.2, 430, 10}};
    recipe.noise = 0.01;
    const MeasuredCurve curve = test::MakeCurve(recipe);
    double top = *std::max_element(curve.I.begin(), curve.I.end());
    std::vector<double> y;
    for (double I : curve.I)
        y.push_back(I / top);
    // About 350 points: the estimate scatters by several percent.
    EXPECT_TRUE(WithinRelative(0.01, FindPeakCandidates(curve.T, y, 1).noise, 0.2));
}

// The curvature of ln I at the maximum gives E exactly, for each order.
TEST(PeakFinderTest, EnergyFromCurvatureAtTheMaximum) {
    struct Case {
        double b, E, Tm;
    };
    const Case cases[] = {{1, 1.0, 400}, {2, 1.3, 450}, {1.5, 0.8, 350}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b " << c.b << ", E " << c.E);
        const PeakContext context{.T0 = c.Tm - 100, .heatingRate_K_per_s = 1};
        const PeakParameters p{c.E, Log10VForMaximum(c.E, c.Tm, 1), 10, c.b};
        const double Tm = FindPeakMaximum(p, context).Tm;
        const double h = 0.01;
        auto lnI = [&](double T) { return std::log(EvaluatePeak(p, context, T).value); };
        const double curvature = (lnI(Tm + h) - 2 * lnI(Tm) + lnI(Tm - h)) / (h * h);
        // The second difference is good to about six digits with this step.
        EXPECT_TRUE(WithinRelative(c.E, EnergyFromCurvature(Tm, curvature, c.b), 1e-5));
    }
}

}  // namespace
}  // namespace tsc::analysis
