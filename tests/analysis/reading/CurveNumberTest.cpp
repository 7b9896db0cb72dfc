#include "analysis/reading/CurveNumber.h"

#include <cmath>
#include <limits>

#include "TestSupport.h"

namespace tsc::analysis {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
    const char* text;
    bool decimalComma;
    double expected;
};

TEST(CurveNumberTest, ReadsTheFormsFilesWrite) {
    const NumberCase cases[] = {
        {"200", false, 200},
        {"-1.5E-20", false, -1.5e-20},
        {"1.18859495021980E-20", false, 1.18859495021980e-20},  // the listing's form
        {"1.1885949502198e-20", false, 1.1885949502198e-20},    // the CSV's shortest form
        {"+3", false, 3},
        {".5", false, 0.5},
        {"5.", false, 5},
        {"1,5", true, 1.5},
        {"-1,5E-20", true, -1.5e-20},
        {"INF", false, kInf},
        {"-INF", false, -kInf},
        {"inf", false, kInf},
        {"4.94065645841247E-324", false, 4.94065645841247e-324},  // the listing's smallest double
    };
    for (const NumberCase& c : cases) {
        const auto value = ParseCurveNumber(c.text, c.decimalComma);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_TRUE(test::SameDouble(c.expected, *value)) << c.text;
    }
    const auto nan = ParseCurveNumber("NAN", false);
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(CurveNumberTest, RefusesWhatIsNotOneWholeNumber) {
    const struct {
        const char* text;
        bool decimalComma;
    } cases[] = {
        {"", false},       {"+", false},      {"+-1", false},   {"1,5", false},
        {"1.000,5", true},  // a thousands separator is not guessed at
        {"200,", true},     // "200, 1e-12" is comma-separated, not two numbers
        {",5", true},      {"1e", false},     {"0x10", false},  {"1 2", false},
        {" 1", false},     {"1e-400", false},  // would silently become zero
        {"1e400", false},  {"[k]", false},    {"1.2.3", false}, {"T_K", false},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseCurveNumber(c.text, c.decimalComma).has_value()) << '"' << c.text << '"';
}

// Refused numbers beyond a double are told apart from text that is no number.
TEST(CurveNumberTest, TellsNumbersOutOfRangeFromNoNumbers) {
    const struct {
        const char* text;
        bool decimalComma;
        bool outOfRange;
    } cases[] = {
        {"1e-400", false, true},     // below the smallest subnormal, 4.9e-324
        {"2e-324", false, true},     // rounds to zero: refused, not read as 0
        {"-1e309", false, true},     // above the largest double, 1.8e308
        {"+1e400", false, true},     //
        {"1,5e-400", true, true},    //
        {"1e-320", false, false},    // a subnormal reads
        {"1e308", false, false},     //
        {"0x10", false, false},      // no number at all
        {"1e", false, false},        //
        {"1e400x", false, false},    //
        {"1,5e-400", false, false},  // a comma where none is allowed
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.outOfRange, IsCurveNumberOutOfRange(c.text, c.decimalComma)) << c.text;
}

}  // namespace
}  // namespace tsc::analysis
