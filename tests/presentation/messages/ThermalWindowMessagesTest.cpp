/*
 * Checks ThermalWindowMessages, the warnings of the thermal-window analysis, in both languages.
 * Each warning names its window by index into the file list. The second test shows that a window
 * past the list's end is called by its number, counted from one.
 */
#include "presentation/messages/ThermalWindowMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsc {
namespace {

using analysis::PeakFlag;
using analysis::ThermalWindowWarning;
using Kind = analysis::ThermalWindowWarningKind;

// Every warning in both languages: with its facts, English ending with a full
// stop and Japanese without one.
TEST(ThermalWindowMessages, EveryWarningNamesItsFacts) {
    const std::vector<std::string> files = {"a.csv", "b.csv"};
    // Rows that set no window, such as FitNotConverged and PeakFlagged, name a.csv at index 0.
    // BucciDisagrees writes the Bucci value (otherE) first, each with three decimals and its
    // error. TooFewWindows with 1 and 2 picks "is ... window" or "are ... windows".
    const struct {
        ThermalWindowWarning warning;
        std::string english, japanese;
    } cases[] = {
        {{.kind = Kind::NoPeak, .window = 1}, "b.csv: ", "「b.csv」"},
        {{.kind = Kind::FitNotConverged}, "a.csv: ", "「a.csv」"},
        {{.kind = Kind::TwoMaxima, .count = 2}, "shows 2 maxima", "極大が 2 個"},
        {{.kind = Kind::PoorFit, .r_squared = 0.9876}, "R² = 0.9876", "R² = 0.9876"},
        {{.kind = Kind::PeakFlagged, .flag = PeakFlag::FrequencyAtUpperBound},
         "V at upper bound",
         "「a.csv」"},
        {{.kind = Kind::NoBucciLine}, "Bucci line", "Bucci プロット"},
        {{.kind = Kind::BucciDisagrees,
          .E_eV = 1.2,
          .E_stderr_eV = 0.01,
          .otherE_eV = 1.1,
          .otherE_stderr_eV = 0.02},
         "the Bucci line gives E = 1.100 ± 0.020 eV, the fit 1.200 ± 0.010 eV",
         "1.100 ± 0.020 eV"},
        {{.kind = Kind::MaximumBelowPolarization, .Tm_K = 301.5, .Tp_K = 310},
         "(301.5 K) lies below its polarization temperature (310 K)",
         "分極温度 (310 K)"},
        {{.kind = Kind::TooFewWindows, .count = 1}, "there is 1 window.", "1 個"},
        {{.kind = Kind::TooFewWindows, .count = 2}, "there are 2 windows.", "2 個"},
        {{.kind = Kind::NoCompensation}, "no compensation point", "補償点"},
        {{.kind = Kind::NotCompensating,
          .chi_squared = 85.2,
          .chi_squared_limit = 22.5,
          .degrees_of_freedom = 6},
         "χ² = 85.2 on 6 degrees of freedom, above the 22.5",
         "自由度 6"},
    };
    // English must end with a full stop, Japanese must not, and both must carry the row's fact.
    for (const auto& c : cases) {
        const std::string english = ThermalWindowWarningSentence(c.warning, files);
        const std::string japanese = ThermalWindowWarningJapanese(c.warning, files);
        EXPECT_NE(std::string::npos, english.find(c.english)) << english;
        EXPECT_TRUE(english.ends_with(".")) << english;
        EXPECT_NE(std::string::npos, japanese.find(c.japanese)) << japanese;
        EXPECT_FALSE(japanese.ends_with("。")) << japanese;
    }
}

TEST(ThermalWindowMessages, AWindowBeyondTheNamesIsNumbered) {
    // Window 2 with a single name falls back to "window 3: ", counted from one; only the first ten
    // characters are compared.
    EXPECT_EQ(ThermalWindowWarningSentence({.kind = Kind::NoBucciLine, .window = 2}, {"a.csv"})
                  .substr(0, 10),
              "window 3: ");
}

}  // namespace
}  // namespace tsc
