#include "core/TextToFloat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "TestSupport.h"
#include "core/Exceptions.h"

namespace tsc {
namespace {

struct ValidCase {
    const char* text;
    double value;
};

class ValidText : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidText, ReadsAsItsValue) {
    const ValidCase& c = GetParam();
    EXPECT_TRUE(test::SameDouble(c.value, TextToFloat(c.text, '.'))) << "text: \"" << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(DefaultTexts, ValidText,
                         ::testing::Values(ValidCase{"1", 1}, ValidCase{"0.8", 0.8},
                                           ValidCase{"1e8", 1e8}, ValidCase{"2", 2},
                                           ValidCase{"100", 100}, ValidCase{"1e13", 1e13},
                                           ValidCase{"200", 200}, ValidCase{"400", 400}));

INSTANTIATE_TEST_SUITE_P(Forms, ValidText,
                         ::testing::Values(ValidCase{" 2 ", 2}, ValidCase{"   +2", 2},
                                           ValidCase{"2.", 2}, ValidCase{".5", 0.5},
                                           ValidCase{"1E-3", 0.001}, ValidCase{"1e", 1},
                                           ValidCase{"1e+", 1}, ValidCase{"1e-", 1},
                                           ValidCase{".", 0}, ValidCase{"-.", -0.0},
                                           ValidCase{"-0", -0.0}, ValidCase{"+0.", 0},
                                           ValidCase{"-1.5e+2", -150}, ValidCase{"007.50", 7.5},
                                           ValidCase{"1e0000000", 1}, ValidCase{"200.5", 200.5}));

INSTANTIATE_TEST_SUITE_P(
    ExponentStopsAt500, ValidText,
    ::testing::Values(
        // Digits are taken until the exponent reaches 500: "1e-499" then stops, so
        // "1e-4999" reads exponent -4999 and the value underflows to zero.
        ValidCase{"1e-4999", 0}, ValidCase{"1e-600", 0}, ValidCase{"1e-400", 0},
        // Between the smallest double and the extended range: a subnormal.
        ValidCase{"5e-324", 4.9406564584124654e-324}, ValidCase{"1e-310", 1e-310},
        ValidCase{"1e308", 1e308}, ValidCase{"1.7976931348623157e308", DBL_MAX},
        // Mantissa digits are never limited: the exact value decides.
        ValidCase{"0.000000000000000000000000000000000000000000000000001e51", 1},
        ValidCase{"100000000000000000000000000000000000000000000000000e-50", 1}));

INSTANTIATE_TEST_SUITE_P(
    RoundedTwice, ValidText,
    ::testing::Values(
        // 1 + 2^-53 + 2^-70: rounding straight to double would give 1 + 2^-52, but
        // the value is first rounded to extended (1 + 2^-53, a double tie) and then
        // to double with ties to even: 1.
        ValidCase{"1.0000000000000001110231494954629083427022351315827108919620513916015625",
                  1.0}));

class InvalidText : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidText, IsNotANumberAndQuotesTheWholeText) {
    const std::string text = GetParam();
    try {
        TextToFloat(text, '.');
        FAIL() << "accepted \"" << text << '"';
    } catch (const EConvertError& error) {
        EXPECT_EQ("'" + text + "' は浮動小数点数ではありません", error.Message());
    }
}

INSTANTIATE_TEST_SUITE_P(Malformed, InvalidText,
                         ::testing::Values("", " ", "-", "+", "e5", "E", "1.5.2", "1 5", "1e5x",
                                           "0x10", "1,5", "1e5.", "--1", "+-1", "1e+-5", "1 e5",
                                           "INF", "NAN", "inf", "1e5 x", " . . ", "1\t", "\t1",
                                           "1\n", "１", "1　"));

INSTANTIATE_TEST_SUITE_P(
    BeyondExtendedRange, InvalidText,
    ::testing::Values("1e6000",  // the exponent stops at 600 and a digit is left over
                      "1e4999",  // exponent 4999: beyond the extended range
                      "1e5000",  // stops at 500, "0" is left over
                      "-1e4933", "12e4932", "1e50000"));

// A field can hold a NUL (pasted into the window). The quote must still show the
// whole text; a raw NUL would cut the message short wherever it meets a C string.
TEST(TextToFloat, ANulIsQuotedVisiblyWithTheTextAfterIt) {
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {std::string("1\0x", 3), "'1\\0x' は浮動小数点数ではありません"},
        {std::string("2\0", 2), "'2\\0' は浮動小数点数ではありません"},
        {std::string(" \0\0 5", 5), "' \\0\\0 5' は浮動小数点数ではありません"},
    };
    for (const auto& c : cases) {
        try {
            TextToFloat(c.text, '.');
            FAIL() << "accepted a text with a NUL: " << c.quoted;
        } catch (const EConvertError& error) {
            EXPECT_EQ(c.quoted, error.Message());
            EXPECT_STREQ(c.quoted, error.what());
        }
    }
}

TEST(TextToFloat, BeyondTheDoubleRangeOverflows) {
    for (const char* text : {"1e600", "1e400", "-1e309", "1e4932", "1.8e308", " 1e500 "}) {
        try {
            TextToFloat(text, '.');
            FAIL() << "accepted \"" << text << '"';
        } catch (const EOverflow& error) {
            EXPECT_EQ("浮動小数点数のオーバーフロー", error.Message()) << text;
        }
    }
}

TEST(TextToFloat, UsesTheGivenSeparatorOnly) {
    EXPECT_TRUE(test::SameDouble(200.5, TextToFloat("200,5", ',')));
    EXPECT_TRUE(test::SameDouble(0.5, TextToFloat(",5", ',')));
    EXPECT_THROW(TextToFloat("200.5", ','), EConvertError);
    EXPECT_THROW(TextToFloat("1.000,5", ','), EConvertError);
}

}  // namespace
}  // namespace tsc
