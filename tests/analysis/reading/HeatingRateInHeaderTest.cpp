#include "analysis/reading/HeatingRateInHeader.h"

#include <optional>

#include "TestSupport.h"

namespace tsc::analysis {
namespace {

struct RateCase {
    const char* fileStart;
    std::optional<double> expected;  // K/min
};

TEST(HeatingRateInHeaderTest, ReadsTheRateAndItsUnit) {
    const RateCase cases[] = {
        {"Heating rate 2 K/min\nT,I\n300,1e-12\n", 2},
        {"# \xce\xb2 = 1 K/s\n300 1\n", 60},  // β
        {"beta: 0,5 \xc2\xb0"
         "C/s\n300 1\n",
         30},
        {"# sample LiF\r\n# heating-rate=5K/min\r\n300\t1\r\n", 5},
        {"HEATING RATE 10 \xe2\x84\x83/min\n", 10},  // ℃
        {"Heating rate 2.5 C/s\n", 150},
        {"Temperature [K]\tSignal\nheating rate 3 K/s\n", 180},  // any header line
        // A fit over several curves saved as CSV: its first curve's, even in a file named " at ".
        {"# curve 1: a at 2.csv at 5 K/min\n# curve 2: b.csv at 1 K/min\n# program: tscsim\n", 5},
    };
    for (const RateCase& c : cases) {
        const std::optional<double> rate = HeatingRateInHeader(c.fileStart);
        ASSERT_TRUE(rate.has_value()) << c.fileStart;
        EXPECT_TRUE(test::SameDouble(*c.expected, *rate)) << c.fileStart;
    }
}

TEST(HeatingRateInHeaderTest, SaysNothingWithoutARateAndItsUnit) {
    const char* const cases[] = {
        "",
        "T,I\n300,1\n",
        "Heating rate: fast\n",
        "Heating rate 2\n300 1\n",  // minutes or seconds?
        "\xce\xb2 = 0 K/s\n",       // no rate
        "beta = -1 K/s\n",
        "Heating rate 2 K/sec\n",           // not a unit of ours
        "Heating rate about 2 K/min\n",     // a word between the name and the number
        "300 1\n# heating rate 2 K/min\n",  // below the data: a note of something else
    };
    for (const char* fileStart : cases)
        EXPECT_EQ(HeatingRateInHeader(fileStart), std::nullopt) << fileStart;
}

}  // namespace
}  // namespace tsc::analysis
