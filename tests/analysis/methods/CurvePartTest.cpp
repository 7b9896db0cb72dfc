#include "analysis/methods/CurvePart.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using tsc::analysis::MeasuredCurve;
using tsc::analysis::PointsBetween;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CurvePart, KeepsThePointsWithinBothBoundsIncluded) {
    // Four points 50 K apart: bounds 260 to infinity keep 300 and 350, with currents 3 and 4.
    const MeasuredCurve curve{"a.csv", {200, 250, 300, 350}, {1, 2, 3, 4}};
    const struct {
        double from, to;
        std::vector<double> T, I;
    } cases[] = {
        {250, 300, {250, 300}, {2, 3}},
        {-kInf, 260, {200, 250}, {1, 2}},
        {260, kInf, {300, 350}, {3, 4}},
        {-kInf, kInf, {200, 250, 300, 350}, {1, 2, 3, 4}},
        {400, kInf, {}, {}},
        {300, 250, {}, {}},  // the wrong way round
        {250, 250, {250}, {2}},
    };
    for (const auto& c : cases) {
        const MeasuredCurve part = PointsBetween(curve, c.from, c.to);
        EXPECT_EQ(part.T, c.T) << c.from << " .. " << c.to;
        EXPECT_EQ(part.I, c.I) << c.from << " .. " << c.to;
        EXPECT_EQ(part.source, "a.csv");
    }
}

}  // namespace
