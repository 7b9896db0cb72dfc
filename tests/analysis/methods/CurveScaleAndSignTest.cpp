// What every classical method does with a curve it cannot analyse, and with
// currents at the ends of a double's range.

#include <gtest/gtest.h>

#include <cmath>

#include "SyntheticCurve.h"
#include "analysis/methods/CurveMaxima.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/methods/MethodError.h"
#include "analysis/methods/PeakShape.h"

namespace tsc::analysis {
namespace {

MeasuredCurve Scaled(MeasuredCurve curve, double factor) {
    for (double& I : curve.I)
        I *= factor;
    return curve;
}

MeasuredCurve TwoPeaks(double noise) {
    return test::MakeCurve(
        {.peaks = {{0.9, 380, 10}, {1.2, 470, 10}}, .T0 = 300, .Tend = 560, .noise = noise});
}

// A negative curve (a depolarisation current not inverted, or one inverted
// that was not to be) once gave Im < 0, T1 beyond the data and negative E.
TEST(CurveScaleAndSign, EveryMethodRefusesACurveWithoutPositiveCurrent) {
    const MeasuredCurve curve = TwoPeaks(0);
    const struct {
        const char* name;
        MeasuredCurve curve;
        MethodErrorKind kind;
    } cases[] = {
        {"negative", Scaled(curve, -1), MethodErrorKind::NoPositiveCurrent},
        {"all zero", Scaled(curve, 0), MethodErrorKind::CurrentsAllZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = [&](auto&& run) {
            try {
                run();
            } catch (const MethodError& error) {
                return error.kind() == c.kind;
            }
            return false;
        };
        EXPECT_TRUE(refused([&] { PeakShape(c.curve, std::nullopt); }));
        EXPECT_TRUE(refused([&] { InitialRise(c.curve, {}); }));
        EXPECT_TRUE(refused([&] { HighestMaximaTm(c.curve, std::nullopt); }));
    }
}

// The methods' figures do not depend on the unit of the currents: at 1e-170 the
// noise's squares once vanished and 49 false shoulders were warned of, and
// near 1e300 the sums overflowed.
TEST(CurveScaleAndSign, FiguresDoNotDependOnTheScale) {
    const MeasuredCurve curve = TwoPeaks(0.003);
    const PeakShapeResult shape = PeakShape(curve, 470.0);
    const InitialRiseResult rise = InitialRise(curve, {.peakTm_K = 470.0});
    for (const double factor : {0x1p-560, 0x1p-100, 0x1p+100, 0x1p+990}) {
        SCOPED_TRACE(factor);
        const MeasuredCurve scaled = Scaled(curve, factor);
        const PeakShapeResult s = PeakShape(scaled, 470.0);
        EXPECT_EQ(shape.Tm_K, s.Tm_K);
        EXPECT_EQ(shape.T1_K, s.T1_K);
        EXPECT_EQ(shape.T2_K, s.T2_K);
        EXPECT_EQ(shape.E_delta_eV, s.E_delta_eV);
        EXPECT_EQ(shape.Im * factor, s.Im);
        EXPECT_EQ(shape.warnings.size(), s.warnings.size());
        const InitialRiseResult r = InitialRise(scaled, {.peakTm_K = 470.0});
        EXPECT_EQ(rise.points, r.points);
        EXPECT_NEAR(rise.E_eV, r.E_eV, 1e-9 * rise.E_eV);
        EXPECT_EQ(rise.warnings.size(), r.warnings.size());
    }
}

}  // namespace
}  // namespace tsc::analysis
