#include "presentation/charts/CurveColour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsc {
namespace {

// Relative luminance as the web's contrast rules define it.
double Luminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double ContrastWithWhite(const QColor& colour) {
    return 1.05 / (Luminance(colour) + 0.05);
}

double Distance(const QColor& a, const QColor& b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

constexpr std::size_t kPalette = 8;

TEST(CurveColourTest, EachStandsOutFromWhiteAndFromTheOthers) {
    for (std::size_t i = 0; i < kPalette; ++i) {
        EXPECT_GE(ContrastWithWhite(CurveColour(i)), 3.0) << "curve " << i;
        // 60 of the 441 between black and white: close shades of one hue
        // (two reds, two blues) come nearer than that.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(CurveColour(i), CurveColour(j)), 60) << "curves " << j << ", " << i;
    }
}

TEST(CurveColourTest, TheFirstIsTheSingleFitsRedAndTheyRepeatBeyondThePalette) {
    EXPECT_EQ(CurveColour(0), QColor(214, 39, 40));
    for (std::size_t i = 0; i < kPalette; ++i)
        EXPECT_EQ(CurveColour(i + kPalette), CurveColour(i)) << "curve " << i;
}

}  // namespace
}  // namespace tsc
