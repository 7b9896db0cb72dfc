#include "analysis/methods/CurveMaxima.h"

#include <gtest/gtest.h>

#include <optional>

#include "SyntheticCurve.h"

namespace tsc::analysis {
namespace {

// A lower peak at 380 K and a higher one at 450 K, well apart.
MeasuredCurve TwoPeaks() {
    return test::MakeCurve({.peaks = {{.E_eV = 0.9, .Tm_K = 380, .log10N = 9.7},
                                      {.E_eV = 1.1, .Tm_K = 450, .log10N = 10}}});
}

TEST(HighestMaximaTm, KeepsTheHighestByRisingTemperature) {
    const MeasuredCurve curve = TwoPeaks();
    const struct {
        std::optional<int> count;
        std::vector<double> Tm;
    } cases[] = {
        {std::nullopt, {380, 450}},
        {1, {450}},  // the higher, though it lies above the other
        {2, {380, 450}},
        {5, {380, 450}},  // more than there are: all
        {0, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> Tm = HighestMaximaTm(curve, c.count);
        SCOPED_TRACE(c.count ? std::to_string(*c.count) : "unset");
        ASSERT_EQ(c.Tm.size(), Tm.size());
        // The other peak's tail moves each maximum by a fraction of a kelvin.
        for (std::size_t k = 0; k < Tm.size(); ++k)
            EXPECT_NEAR(c.Tm[k], Tm[k], 1.0);
    }
}

}  // namespace
}  // namespace tsc::analysis
