#include "analysis/fitting/PeakSoundness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace tsc::analysis {
namespace {

// A first-order peak of 1 eV with its maximum at 400 K at 1 K/s, measured from
// 300 to 500 K: an ordinary peak until a case moves a limit onto it.
struct PeakOnCurve {
    PeakContext context{300, 1, 1e-6, 0};
    PeakParameters peak{1, Log10VForMaximum(1, 400, 1), 10, 1};
    SoundnessLimits limits;
    PeakOnCurve() {
        limits.firstT = 300;
        limits.lastT = 500;
        limits.top = FindPeakMaximum(peak, context).Im;
        limits.energy_eV = kDefaultEnergyRange;
        limits.frequency_per_s = kDefaultFrequencyRange;
    }
    double Im() const { return FindPeakMaximum(peak, context).Im; }
};

TEST(PeakSoundnessTest, JudgesOnePeak) {
    struct Case {
        const char* name;
        std::function<void(PeakOnCurve&)> change;
        std::vector<PeakFlag> expected;
    };
    const Case cases[] = {
        {"an ordinary peak", [](PeakOnCurve&) {}, {}},
        // kNegligibleHeightFraction is 0.003 of the top.
        {"below 0.3 % of the curve's top",
         [](PeakOnCurve& c) { c.limits.top = c.Im() / 0.002; },
         {PeakFlag::NegligibleHeight}},
        {"just above 0.3 % of it", [](PeakOnCurve& c) { c.limits.top = c.Im() / 0.004; }, {}},
        // kNegligibleHeightNoise is two deviations.
        {"below two noise deviations",
         [](PeakOnCurve& c) { c.limits.noise = c.Im() / 1.9; },
         {PeakFlag::NegligibleHeight}},
        {"E at the low end of its range",
         [](PeakOnCurve& c) {
             c.limits.energy_eV = {1, 5};
         },
         {PeakFlag::EnergyAtLowerBound}},
        {"E at the high end",
         [](PeakOnCurve& c) {
             c.limits.energy_eV = {0.01, 1};
         },
         {PeakFlag::EnergyAtUpperBound}},
        {"E held is at no bound",
         [](PeakOnCurve& c) {
             c.limits.energy_eV = {1, 5};
             c.limits.fixE = true;
         },
         {}},
        {"V at the high end of its range",
         [](PeakOnCurve& c) { c.limits.frequency_per_s.high = std::pow(10.0, c.peak.log10V); },
         {PeakFlag::FrequencyAtUpperBound}},
        {"b at its upper end",
         [](PeakOnCurve& c) {
             c.peak.b = kOrderRange.high;
             c.limits.fitOrder = true;
             c.limits.top = c.Im();
         },
         {PeakFlag::OrderAtUpperBound}},
        {"maximum far beyond the last point",
         [](PeakOnCurve& c) { c.limits.lastT = 350; },
         {PeakFlag::MaximumOutsideData}},
        {"maximum just beyond the last point of a run stopped early",
         [](PeakOnCurve& c) { c.limits.lastT = 399; },
         {}},
    };
    for (const Case& c : cases) {
        PeakOnCurve on;
        c.change(on);
        const auto flags = JudgePeaks({on.peak}, on.context, on.limits);
        ASSERT_EQ(1u, flags.size()) << c.name;
        EXPECT_EQ(c.expected, flags[0]) << c.name;
    }
}

// "At a bound" in the parameter's own scale: a value the bound holds is
// flagged however narrow the range, a free one never however wide; and V
// outside the range usual for traps is flagged as unusual (a range of one's
// own replaces the usual one).
TEST(PeakSoundnessTest, BoundsAndUsualFrequenciesInTheirOwnScale) {
    struct Case {
        double E, log10V;
        ValueRange energy, frequency, usual;
        std::vector<PeakFlag> expected;
    };
    const ValueRange energy = kDefaultEnergyRange, frequency = kDefaultFrequencyRange,
                     usual = kDefaultUsualFrequencyRange;
    const Case cases[] = {
        // A bound that holds E: within parts in 1e4 of it.
        {0.89985, 12, {0.01, 0.9}, frequency, usual, {PeakFlag::EnergyAtUpperBound}},
        {0.9, 12, {0.01, 0.9}, frequency, usual, {PeakFlag::EnergyAtUpperBound}},
        {0.50001, 12, {0.5, 2}, frequency, usual, {PeakFlag::EnergyAtLowerBound}},
        // Free: 1 % away from a bound, or a range of 1e4 or 1e6 eV.
        {0.891, 12, {0.01, 0.9}, frequency, usual, {}},
        {1.0, 12, {0.01, 1e4}, frequency, usual, {}},
        {1.0, 12, {0.01, 1e6}, frequency, usual, {}},
        // V held by its bound, in decades: 1e3 and 1.001e3 are, 1.02e3 is not
        // (but no trap has it).
        {1.0, 3, energy, frequency, usual, {PeakFlag::FrequencyAtLowerBound}},
        {1.0, std::log10(1.001e3), energy, frequency, usual, {PeakFlag::FrequencyAtLowerBound}},
        {1.0, std::log10(1.02e3), energy, frequency, usual, {PeakFlag::FrequencyUnusual}},
        {1.0, 25, energy, frequency, usual, {PeakFlag::FrequencyAtUpperBound}},
        {1.0, 22, energy, frequency, usual, {PeakFlag::FrequencyUnusual}},
        {1.0, 4.9, energy, frequency, usual, {PeakFlag::FrequencyUnusual}},
        {1.0, 5.1, energy, frequency, usual, {}},
        {1.0, 19.9, energy, frequency, usual, {}},
        // Shallow traps: a usual range of one's own.
        {1.0, std::log10(1.02e3), energy, frequency, {1e3, 1e20}, {}},
        {1.0, 22, energy, frequency, {1e5, 1e25}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "E " << c.E << ", log10 V " << c.log10V);
        SoundnessLimits limits;
        limits.firstT = 300;
        limits.lastT = 700;
        limits.energy_eV = c.energy;
        limits.frequency_per_s = c.frequency;
        limits.usualFrequency_per_s = c.usual;
        // N so that the peak is as high as the curve; its maximum within the data.
        const PeakContext context{.T0 = 300, .heatingRate_K_per_s = 1};
        PeakParameters p{c.E, c.log10V, 0, 1};
        const double top = FindPeakMaximum(p, context).Im;
        limits.top = top;
        std::vector<PeakFlag> flags = JudgePeaks({p}, context, limits)[0];
        flags.erase(std::remove(flags.begin(), flags.end(), PeakFlag::MaximumOutsideData),
                    flags.end());
        EXPECT_EQ(c.expected, flags);
    }
}

// Of two peaks the data cannot tell apart, the lower one is the twin.
TEST(PeakSoundnessTest, TheLowerOfTwoTwinsIsFlagged) {
    PeakOnCurve on;
    PeakParameters lower = on.peak;
    lower.log10N -= 0.5;
    const auto flags = JudgePeaks({lower, on.peak}, on.context, on.limits);
    EXPECT_EQ(std::vector<PeakFlag>{PeakFlag::TwinOfNeighbour}, flags[0]);
    EXPECT_EQ(std::vector<PeakFlag>{}, flags[1]);
}

TEST(PeakSoundnessTest, EnergyUndetermined) {
    struct Case {
        double E, error;
        bool undetermined;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // kUndeterminedEnergyFraction is 0.15 of E.
    const Case cases[] = {
        {1, 0.01, false},  // well determined
        {1, 0.15, false},  // at the limit
        {1, 0.16, true},   // beyond it
        {2, 0.16, false},  // the same error on a larger E
        {1, 0, false},     // a held E
        {1, nan, true},    // an error the data cannot give
        {1, inf, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.undetermined, EnergyUndetermined(c.E, c.error)) << c.E << " ± " << c.error;
}

// The worst doubt goes first: a trace, a twin, a maximum outside the data,
// a bound, a loose energy; the order at its end and unknown errors never.
TEST(PeakSoundnessTest, SeverityOrdersTheDoubts) {
    const PeakFlag worstFirst[] = {PeakFlag::NegligibleHeight, PeakFlag::TwinOfNeighbour,
                                   PeakFlag::MaximumOutsideData, PeakFlag::EnergyAtLowerBound,
                                   PeakFlag::EnergyUndetermined};
    for (std::size_t i = 1; i < std::size(worstFirst); ++i)
        EXPECT_GT(Severity(worstFirst[i - 1]), Severity(worstFirst[i])) << i;
    for (PeakFlag kept : {PeakFlag::OrderAtUpperBound, PeakFlag::ErrorsUnknown}) {
        EXPECT_EQ(0, Severity(kept));
        EXPECT_FALSE(MeansNothing(kept));
    }
    for (PeakFlag dropped : worstFirst)
        EXPECT_TRUE(MeansNothing(dropped));
}

}  // namespace
}  // namespace tsc::analysis
