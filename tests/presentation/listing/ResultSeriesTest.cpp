#include "presentation/listing/ResultSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace tsc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Point {
    double x;
    double y;
};

// Y tells the points apart: run number × 1000 plus the temperature, so the
// final sequence shows which run's point stands where.
struct InsertionCase {
    const char* name;
    std::vector<Point> earlier;        // added first
    std::vector<Point> added;          // then these, one by one
    std::vector<std::size_t> indices;  // what Add returned for `added`
    std::vector<Point> sequence;       // the series afterwards
};

std::vector<Point> Run(int run, double from, double to) {
    std::vector<Point> points;
    for (double t = from; t <= to; t += 1)
        points.push_back({t, run * 1000 + t});
    return points;
}

std::vector<Point> Concat(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string LabelFor(double y) {
    return std::to_string(y);
}
std::uint32_t ColourFor(double y) {
    return std::isfinite(y) ? static_cast<std::uint32_t>(y) : 7;
}

class InsertionRule : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(InsertionRule, PlacesEveryPointAndKeepsItsFieldsTogether) {
    const InsertionCase& c = GetParam();
    ResultSeries series;
    for (const Point& p : c.earlier)
        series.Add(p.x, p.y, LabelFor(p.y), ColourFor(p.y));
    std::vector<std::size_t> indices;
    for (const Point& p : c.added)
        indices.push_back(series.Add(p.x, p.y, LabelFor(p.y), ColourFor(p.y)));

    EXPECT_EQ(c.indices, indices);
    ASSERT_EQ(c.sequence.size(), series.Count());
    for (std::size_t i = 0; i < series.Count(); ++i) {
        EXPECT_TRUE(test::SameDouble(c.sequence[i].x, series.X(i))) << "X at " << i;
        EXPECT_TRUE(test::SameDouble(c.sequence[i].y, series.Y(i))) << "Y at " << i;
        EXPECT_EQ(LabelFor(series.Y(i)), series.Label(i)) << "label at " << i;
        EXPECT_EQ(ColourFor(series.Y(i)), series.Colour(i)) << "colour at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertionRule,
    ::testing::Values(
        InsertionCase{"Empty", {}, {{300, 1}}, {0}, {{300, 1}}},
        InsertionCase{"OneRunAppends", {}, Run(1, 200, 203), {0, 1, 2, 3}, Run(1, 200, 203)},
        // Equal X: arrival order, each new one after all earlier ones.
        InsertionCase{"EqualXKeepArrival",
                      {{200, 1}, {200, 2}},
                      {{200, 3}},
                      {2},
                      {{200, 1}, {200, 2}, {200, 3}}},
        InsertionCase{"EqualXAmongGreater",
                      {{199, 1}, {200, 1}, {200, 2}, {201, 1}},
                      {{200, 3}},
                      {3},
                      {{199, 1}, {200, 1}, {200, 2}, {200, 3}, {201, 1}}},
        // The same range again: each point lands right after its twin.
        InsertionCase{
            "SameRangeTwice",
            Run(1, 200, 202),
            Run(2, 200, 202),
            {1, 3, 5},
            {{200, 1200}, {200, 2200}, {201, 1201}, {201, 2201}, {202, 1202}, {202, 2202}}},
        InsertionCase{
            "ThirdRunAfterTheTwo",
            Concat(Run(1, 200, 201), Run(2, 200, 201)),
            Run(3, 200, 201),
            {2, 5},
            {{200, 1200}, {200, 2200}, {200, 3200}, {201, 1201}, {201, 2201}, {201, 3201}}},
        // Half a kelvin apart: the runs alternate point by point.
        InsertionCase{"InterleavingHalfKelvin",
                      Run(1, 200, 202),
                      Run(2, 200.5, 202.5),
                      {1, 3, 5},
                      {{200, 1200},
                       {200.5, 2200.5},
                       {201, 1201},
                       {201.5, 2201.5},
                       {202, 1202},
                       {202.5, 2202.5}}},
        InsertionCase{"RangeBelowGoesInFrontInItsOrder",
                      Run(1, 200, 202),
                      Run(2, 100, 101),
                      {0, 1},
                      Concat(Run(2, 100, 101), Run(1, 200, 202))},
        InsertionCase{"RangeAboveIsAppended",
                      Run(1, 200, 202),
                      Run(2, 500, 501),
                      {3, 4},
                      Concat(Run(1, 200, 202), Run(2, 500, 501))},
        InsertionCase{"PartialOverlapInterleavesOnlyThere",
                      Run(1, 200, 203),
                      Run(2, 202, 205),
                      {3, 5, 6, 7},
                      {{200, 1200},
                       {201, 1201},
                       {202, 1202},
                       {202, 2202},
                       {203, 1203},
                       {203, 2203},
                       {204, 2204},
                       {205, 2205}}},
        // Values are not checked: an overflowed current is stored as it came.
        InsertionCase{"InfiniteCurrentStored",
                      Run(1, 200, 201),
                      {{202, kInf}},
                      {2},
                      Concat(Run(1, 200, 201), {{202, kInf}})}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule as written: appended after an X not greater, otherwise a scan back
// from the end, one place per point in plain vectors.
struct ScanBackSeries {
    std::vector<Point> points;
    std::size_t Add(double x, double y) {
        std::size_t index = points.size();
        if (!points.empty() && !(points.back().x <= x)) {
            while (index > 0 && points[index - 1].x > x)
                --index;
        }
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(index), {x, y});
        return index;
    }
};

// Runs among, in front of and behind earlier ones move the insertion place
// back and forth and make the storage grow; every index returned and every
// point's place must be the one the scan gives, NaN and infinite temperatures
// included (a NaN stops the scan: later points stay behind it).
TEST(ResultSeries, LongInterleavedRunsMatchTheScanBack) {
    struct Segment {
        double from, to, step;
    };
    const Segment segments[] = {
        {200, 2200, 1},  {200, 2200, 1},    {700.5, 1500.5, 1}, {100, 150, 0.25}, {3000, 3100, 1},
        {200, 2200, 2},  {-kInf, -kInf, 1}, {2199, 2201, 1},    {kNaN, kNaN, 1},  {150, 2500, 3},
        {kInf, kInf, 1}, {100, 3500, 7},    {1000, 1000.5, 1},  {kNaN, kNaN, 1},  {50, 60, 1},
    };
    ScanBackSeries expected;
    ResultSeries series;
    double y = 0;
    for (const Segment& s : segments) {
        // One pass for a lone (non-finite) temperature, else a rising run.
        for (double x = s.from;; x += s.step) {
            y += 1;
            ASSERT_EQ(expected.Add(x, y), series.Add(x, y, LabelFor(y), ColourFor(y)))
                << "point " << y << " at X " << x;
            if (!(x < s.to))
                break;
        }
    }
    ASSERT_EQ(expected.points.size(), series.Count());
    for (std::size_t i = 0; i < series.Count(); ++i) {
        ASSERT_TRUE(test::SameDouble(expected.points[i].x, series.X(i))) << "X at " << i;
        ASSERT_TRUE(test::SameDouble(expected.points[i].y, series.Y(i))) << "Y at " << i;
        ASSERT_EQ(LabelFor(series.Y(i)), series.Label(i)) << "label at " << i;
        ASSERT_EQ(ColourFor(series.Y(i)), series.Colour(i)) << "colour at " << i;
    }
}

TEST(ResultSeries, StartsEmpty) {
    const ResultSeries series;
    EXPECT_TRUE(series.IsEmpty());
    EXPECT_EQ(0u, series.Count());
    EXPECT_TRUE(series.DrawnXExtent().IsEmpty());
    EXPECT_TRUE(series.DrawnYExtent().IsEmpty());
}

TEST(ResultSeries, DefaultLabelAndColourAreNoneAndTheSeriesColour) {
    ResultSeries series;
    series.Add(200, 1e-20);
    EXPECT_EQ("", series.Label(0));
    EXPECT_EQ(0x80000000u, series.Colour(0));
}

TEST(ResultSeries, NaNTemperatureNeitherTrapsNorReordersOthers) {
    ResultSeries series;
    series.Add(200, 1);
    series.Add(kNaN, 2);  // no order holds for it: it is appended
    EXPECT_EQ(2u, series.Add(300, 3));
    EXPECT_EQ(3u, series.Count());
    EXPECT_TRUE(std::isnan(series.X(1)));
}

// Overflowed currents and unordered temperatures stay out of the drawn extents.
TEST(ResultSeries, DrawnExtentsLeaveOutNonFinitePoints) {
    ResultSeries series;
    series.Add(200, 3e-20);
    series.Add(201, kInf);
    series.Add(150, 1e-20);
    series.Add(250, kNaN);
    series.Add(kInf, 5e-20);
    series.Add(202, -kInf);
    series.Add(201.5, 2e-20);
    EXPECT_EQ(7u, series.Count());
    EXPECT_TRUE(test::SameDouble(150, series.DrawnXExtent().Min()));
    EXPECT_TRUE(test::SameDouble(201.5, series.DrawnXExtent().Max()));
    EXPECT_TRUE(test::SameDouble(1e-20, series.DrawnYExtent().Min()));
    EXPECT_TRUE(test::SameDouble(3e-20, series.DrawnYExtent().Max()));
}

// A logarithmic current axis has no place for zero or negative currents.
TEST(ResultSeries, LogarithmicExtentsLeaveOutZeroAndNegativeCurrents) {
    ResultSeries series;
    series.Add(150, 0);
    series.Add(200, 3e-20);
    series.Add(250, -1e-9);
    series.Add(201, 2e-11);
    series.Add(300, kInf);
    const Extent& x = series.DrawnXExtent(CurrentScale::Logarithmic);
    const Extent& y = series.DrawnYExtent(CurrentScale::Logarithmic);
    EXPECT_TRUE(test::SameDouble(200, x.Min()));
    EXPECT_TRUE(test::SameDouble(201, x.Max()));
    EXPECT_TRUE(test::SameDouble(3e-20, y.Min()));
    EXPECT_TRUE(test::SameDouble(2e-11, y.Max()));
    EXPECT_TRUE(test::SameDouble(-1e-9, series.DrawnYExtent().Min()));
}

TEST(ResultSeries, OnlyInfiniteCurrentsLeaveTheExtentsEmpty) {
    ResultSeries series;
    series.Add(200, kInf);
    series.Add(201, kInf);
    EXPECT_TRUE(series.DrawnXExtent().IsEmpty());
    EXPECT_TRUE(series.DrawnYExtent().IsEmpty());
}

}  // namespace
}  // namespace tsc
