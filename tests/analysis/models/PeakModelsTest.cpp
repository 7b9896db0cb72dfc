#include "analysis/models/PeakModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FitTolerance.h"
#include "SyntheticCurve.h"

namespace tsc::analysis {
namespace {

using test::WithinRelative;

// A context whose scale brings the peaks' currents to about one.
PeakContext Context(double T0, double heatingRate_K_per_s = 1.0) {
    return {.T0 = T0,
            .heatingRate_K_per_s = heatingRate_K_per_s,
            .area_m2 = 1e-6,
            .logScale = std::log(1e12)};
}

// Each exact derivative against a central difference of the value, on the rise,
// near the maximum and on the tail of each kind of peak.
TEST(PeakModelsTest, DerivativesMatchDifferences) {
    struct Case {
        double b, E, log10V, T;
    };
    const Case cases[] = {
        {1, 1.0, 11.44, 380}, {1, 1.0, 11.44, 400}, {1, 1.0, 11.44, 425}, {2, 1.3, 14.3, 420},
        {2, 1.3, 14.3, 445},  {1.5, 0.8, 8.5, 390}, {1.5, 0.8, 8.5, 430}, {2.9, 2.0, 20.2, 470},
    };
    const PeakContext c = Context(300);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "b " << k.b << ", E " << k.E << ", T " << k.T);
        PeakParameters p{k.E, k.log10V, 0, k.b};
        p.log10N = -std::log10(EvaluatePeak(p, c, k.T).value);  // the value itself 1
        const PeakValue v = EvaluatePeak(p, c, k.T);
        auto difference = [&](double PeakParameters::*member, double step) {
            PeakParameters up = p, down = p;
            up.*member += step;
            down.*member -= step;
            return (EvaluatePeak(up, c, k.T).value - EvaluatePeak(down, c, k.T).value) / (2 * step);
        };
        // Central differences with these steps are good to about 1e-6 of the
        // value's own scale; that is the bar, relative to the value.
        auto near = [&](double expected, double actual) {
            return std::fabs(expected - actual) <= 1e-5 * v.value;
        };
        EXPECT_TRUE(near(difference(&PeakParameters::E_eV, 1e-6), v.dE)) << v.dE;
        EXPECT_TRUE(near(difference(&PeakParameters::log10V, 1e-6), v.dLog10V)) << v.dLog10V;
        EXPECT_TRUE(near(difference(&PeakParameters::log10N, 1e-6), v.dLog10N)) << v.dLog10N;
        EXPECT_TRUE(near(difference(&PeakParameters::b, 1e-6), v.dB)) << v.dB;
    }
}

// b = 1 lies inside the general order: across it the value and every
// derivative move smoothly, the first order's ∂I/∂b is the general order's
// limit, and on the tail (g of tens) the series and the closed form meet
// without a jump.
TEST(PeakModelsTest, GeneralOrderContainsFirstOrderExactly) {
    const PeakContext c = Context(300);
    for (double T : {380.0, 400.0, 420.0, 440.0}) {
        SCOPED_TRACE(T);
        const PeakParameters first{1.0, 11.44, 0, 1};
        const PeakValue at = EvaluatePeak(first, c, T);
        const PeakValue general = GeneralOrderPeak(first, c).At(T);
        EXPECT_EQ(at.value, general.value);
        EXPECT_TRUE(WithinRelative(at.dB, general.dB, 1e-15));
        // Value and derivatives at b = 1 + δ move by O(g²·step) over a step of
        // 1e-9 in b (g reaches about 40 at 440 K: parts in 1e-6), at any δ and
        // across the switch from series to closed form at |(b − 1)·g| = 1e-2.
        for (double delta : {1e-12, 1e-9, 1e-6, 2.4e-4, 2.5e-4, 1e-3, 2e-3}) {
            SCOPED_TRACE(delta);
            PeakParameters p = first;
            p.b = 1 + delta;
            const PeakValue below = EvaluatePeak(p, c, T);
            p.b = 1 + delta + 1e-9;
            const PeakValue above = EvaluatePeak(p, c, T);
            EXPECT_TRUE(WithinRelative(below.value, above.value, 1e-6));
            EXPECT_TRUE(WithinRelative(below.dE, above.dE, 1e-6));
            EXPECT_TRUE(WithinRelative(below.dLog10V, above.dLog10V, 1e-6));
            const double scale = std::fabs(below.value) + std::fabs(below.dB);
            EXPECT_NEAR(below.dB, above.dB, 1e-6 * scale);
            // ∂I/∂b against the value's own difference over the step; a wrong
            // formula is off by I·g or more.
            EXPECT_NEAR((above.value - below.value) / 1e-9, below.dB, 1e-2 * scale);
        }
    }
}

// V from the condition at the maximum puts the maximum where it was asked for:
// exactly for the first order, within a kelvin for the others.
TEST(PeakModelsTest, FrequencyForMaximumPlacesThePeak) {
    struct Case {
        double b, E, Tm, tolerance_K;
    };
    const Case cases[] = {{1, 1.0, 400, 1e-6},
                          {1, 2.0, 550, 1e-6},
                          {1, 0.3, 120, 1e-6},
                          {2, 1.3, 450, 1},
                          {1.5, 0.8, 350, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "b " << k.b << ", E " << k.E << ", Tm " << k.Tm);
        const PeakParameters p{k.E, Log10VForMaximum(k.E, k.Tm, 1.0), 0, k.b};
        const PeakMaximum top =
            FindPeakMaximum(p, {.T0 = std::min(280.0, k.Tm - 50), .heatingRate_K_per_s = 1.0});
        EXPECT_NEAR(k.Tm, top.Tm, k.tolerance_K);
        EXPECT_GT(top.Im, 0);
    }
}

// A first-order peak is the simulator's own curve: the same constants and
// prefactor; the simulator's trapezoid rule with 4000 subintervals differs from
// the exact integral by a few parts in a million.
TEST(PeakModelsTest, FirstOrderPeakIsTheSimulatorsCurve) {
    const MeasuredCurve curve =
        test::SimulatorCurve({"1", "0.8", "1e8", "2", "4000", "1e13", "200", "400"});
    ASSERT_EQ(201u, curve.size());

    const PeakParameters p{0.8, 8, 13, 1};
    const PeakContext c{.T0 = 200, .heatingRate_K_per_s = 2.0 / 60, .area_m2 = 1e-6};
    for (std::size_t i = 0; i < curve.size(); ++i) {
        SCOPED_TRACE(curve.T[i]);
        EXPECT_TRUE(WithinRelative(curve.I[i], EvaluatePeak(p, c, curve.T[i]).value, 2e-5));
    }
}

}  // namespace
}  // namespace tsc::analysis
