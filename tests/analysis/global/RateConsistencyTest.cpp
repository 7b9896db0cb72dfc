#include "analysis/global/RateConsistency.h"

#include <gtest/gtest.h>

namespace tsc::analysis {
namespace {

// A curve's own fit with its tallest peak (1 eV) at Tm and a smaller one beside it.
PeakResult Peak(double E_eV, double Tm_K, double Im) {
    PeakResult peak;
    peak.E_eV = E_eV;
    peak.Tm_K = Tm_K;
    peak.Im = Im;
    return peak;
}

FitResult OwnFit(double Tm_K) {
    FitResult fit;
    fit.peaks = {Peak(0.8, Tm_K - 60, 0.2), Peak(1.0, Tm_K, 1)};
    return fit;
}

using Kind = RateInconsistency::Kind;

// At 400 K and 1 eV the maximum moves by kTm²/E = 13.8 K per unit of ln β:
// 9.6 K from 1 to 2 K/min, 12.6 K from 2 to 5 K/min.
TEST(RateConsistency, NamesTheCurvesWhoseMaximaDoNotFollowTheirRates) {
    const struct {
        const char* name;
        std::vector<double> Tm, rates;
        std::vector<RateInconsistency> expected;
    } cases[] = {
        {"consistent", {400, 409.6, 422.2}, {1, 2, 5}, {}},
        {"scatter of a kelvin", {400, 408.6, 423.2}, {1, 2, 5}, {}},
        {"rates in the wrong order",
         {400, 409.6, 422.2},
         {5, 2, 1},
         {{Kind::MaximumAgainstRate, 0, 1, 400, 409.6},
          {Kind::MaximumAgainstRate, 0, 2, 400, 422.2},
          {Kind::MaximumAgainstRate, 1, 2, 409.6, 422.2}}},
        {"one file three times",
         {400, 400, 400},
         {1, 2, 5},
         {{Kind::MaximumDoesNotMove, 0, 1, 400, 400},
          {Kind::MaximumDoesNotMove, 0, 2, 400, 400},
          {Kind::MaximumDoesNotMove, 1, 2, 400, 400}}},
        {"one rate for different curves",
         {400, 409.6, 422.2},
         {2, 2, 2},
         {{Kind::MaximaApartAtOneRate, 0, 1, 400, 409.6},
          {Kind::MaximaApartAtOneRate, 0, 2, 400, 422.2},
          {Kind::MaximaApartAtOneRate, 1, 2, 409.6, 422.2}}},
        {"one rate, one curve twice", {400, 400.5}, {2, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FitResult> alone;
        for (const double Tm : c.Tm)
            alone.push_back(OwnFit(Tm));
        const std::vector<RateInconsistency> found = FindRateInconsistencies(alone, c.rates);
        ASSERT_EQ(c.expected.size(), found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(c.expected[i].kind, found[i].kind);
            EXPECT_EQ(c.expected[i].first, found[i].first);
            EXPECT_EQ(c.expected[i].second, found[i].second);
            EXPECT_EQ(c.expected[i].firstTm_K, found[i].firstTm_K);
            EXPECT_EQ(c.expected[i].secondTm_K, found[i].secondTm_K);
        }
    }
}

// A curve whose own fit found nothing has no maximum to compare.
TEST(RateConsistency, LeavesOutCurvesWithoutPeaks) {
    const std::vector<FitResult> alone = {OwnFit(400), FitResult{}, OwnFit(422.2)};
    EXPECT_TRUE(FindRateInconsistencies(alone, {1, 2, 5}).empty());
}

}  // namespace
}  // namespace tsc::analysis
