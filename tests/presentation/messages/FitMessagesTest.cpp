#include "presentation/messages/FitMessages.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace tsc {
namespace {

analysis::FitWarning Dropped(double Tm_K) {
    analysis::FitWarning warning;
    warning.kind = analysis::FitWarning::Kind::PeakDropped;
    warning.flag = analysis::PeakFlag::MaximumOutsideData;
    warning.Tm_K = Tm_K;
    return warning;
}

// A peak's temperature in a warning is rounded as the table beside it: the
// command line's to 6 significant digits, the window's to 0.01 K. A file of
// absurd temperatures (Tm about 1e47 K) once wrote 48 bytes of stack into the
// warning through a fixed buffer that to_chars could not fill.
TEST(FitMessagesTest, TemperaturesInWarningsAreRoundedAsInTheTable) {
    const struct {
        double Tm_K;
        const char* english;
        const char* japanese;
    } cases[] = {
        {512.2, "512.2", "512.20"},
        {330.126, "330.126", "330.13"},
        {357.2576, "357.258", "357.26"},
        {1e47, "1e+47", "1.00000E47"},
        {-DBL_MAX, "-1.79769e+308", "-1.79769E308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tm_K);
        const std::string english = FitWarningEnglish(Dropped(c.Tm_K));
        const std::string japanese = FitWarningJapanese(Dropped(c.Tm_K));
        EXPECT_EQ(
            std::string("A peak at ") + c.english + " K was left out: maximum outside the data.",
            english);
        EXPECT_EQ(std::string(c.japanese) + " K のピークを除きました: 極大が測定範囲の外",
                  japanese);
    }
}

}  // namespace
}  // namespace tsc
