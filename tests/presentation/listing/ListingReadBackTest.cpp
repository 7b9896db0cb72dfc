#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "analysis/reading/MeasuredCurve.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/listing/PointCsv.h"
#include "presentation/listing/PointLine.h"
#include "presentation/listing/ResultListing.h"

namespace tsc {
namespace {

// What the program itself writes (the listing, to 15 digits in either
// decimal separator, and the CSV) must read back as a measured curve to the
// very same doubles.
TEST(ListingReadBackTest, ReadsBackTheProgramsOwnListingAndCsv) {
    const std::vector<TscPoint> points = {
        {200, 1.18859495021980e-20}, {201, 2.5e-19}, {202.5, 1.0 / 3.0}, {203.5, 0}};
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        SetLocaleDecimalSeparator(separator);
        ResultListing listing;
        for (const TscPoint& point : points)
            listing.AppendPoint(point);
        const analysis::MeasuredCurve curve =
            analysis::ParseMeasuredCurve(listing.Text(), "listing.txt");
        ASSERT_EQ(points.size(), curve.size());
        // The listing keeps 15 digits; reading must not lose more.
        EXPECT_TRUE(test::SameDouble(0.333333333333333, curve.I[2]));
        EXPECT_TRUE(test::SameDouble(202.5, curve.T[2]));
        EXPECT_TRUE(test::SameDouble(1.18859495021980e-20, curve.I[0]));
    }
    SetLocaleDecimalSeparator('.');

    std::string csv = std::string(kCsvHeader) + "\n";
    for (const TscPoint& point : points)
        csv += FormatCsvRow(point) + "\n";
    const analysis::MeasuredCurve curve = analysis::ParseMeasuredCurve(csv, "points.csv");
    ASSERT_EQ(points.size(), curve.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(test::SameDouble(points[i].T, curve.T[i]));
        EXPECT_TRUE(test::SameDouble(points[i].I, curve.I[i]));
    }
}

}  // namespace
}  // namespace tsc
