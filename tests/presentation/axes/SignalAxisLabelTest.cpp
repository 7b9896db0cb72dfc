#include "presentation/axes/SignalAxisLabel.h"

#include <gtest/gtest.h>

namespace tsc {
namespace {

struct Case {
    const char* fileStart;
    const char* unit;
};

// One file start per line, grouped by how the names give the unit.
const Case kCases[] = {
    // Bracketed, with or without a space before it.
    {"T [K],I [A]\n200,1e-12\n", "A"},
    {"T [K]\tCurrent (pA)\n200\t1.5\n", "pA"},
    {"Temperature(K);Intensity(a.u.)\n200;3\n", "a.u."},
    {"T  [k]  I  [A]\n200  1e-12\n", "A"},
    // After an underscore or a slash.
    {"T_K,I_A\n200,1e-12\n", "A"},
    {"T/K,I/nA\n200,1\n", "nA"},
    // A counting unit as the name itself.
    {"Temperature counts\n200 15\n", "counts"},
    {"\"T\",\"CPS\"\n200,15\n", "CPS"},
    // Notes above the names name other units; only the names count.
    {"Heating rate 2 K/min\nT_K,I_pA\n200,1\n", "pA"},
    {"# sample 3 (pA range)\n\nT,I\n200,1\n", ""},
    // No unit.
    {"T,I\n200,1\n", ""},
    {"200,1e-12\n201,2e-12\n", ""},
    {"", ""},
    {"T_K\n200\n", ""},
    // A bracket that is a sentence is no unit; an unclosed one neither.
    {"T,I (measured with the old electrometer)\n200,1\n", ""},
    {"T,I [A\n200,1\n", ""},
    // Windows line ends.
    {"T [K],I [fA]\r\n200,1\r\n", "fA"},
};

TEST(SignalUnitInHeader, FindsTheSecondColumnsUnit) {
    for (const Case& c : kCases)
        EXPECT_EQ(SignalUnitInHeader(c.fileStart), c.unit) << "file start: " << c.fileStart;
}

TEST(SignalAxisLabel, CurrentForAmperesSignalOtherwise) {
    EXPECT_EQ(SignalAxisLabel("A"), "電流 [A]");
    EXPECT_EQ(SignalAxisLabel("pA"), "電流 [pA]");
    EXPECT_EQ(SignalAxisLabel("\xC2\xB5"
                              "A"),
              "電流 [\xC2\xB5"
              "A]");
    EXPECT_EQ(SignalAxisLabel("counts"), "信号 [counts]");
    EXPECT_EQ(SignalAxisLabel("a.u."), "信号 [a.u.]");
    EXPECT_EQ(SignalAxisLabel(""), "信号");
}

}  // namespace
}  // namespace tsc
