/*
 * Checks the exact decimal digits of doubles and the digit-string arithmetic built on them. A
 * Decimal is a sign, a digit string and the power of ten of its last digit, so {"3312", -1} reads
 * 331.2. SignificantDecimal and ExactDecimal produce one, and RoundAt and RoundSignificant round
 * it at a place with a chosen tie rule. PlaceDigits, PlainText and MantissaText turn digits into
 * text.
 */
#include "presentation/numbers/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace tsc {
namespace {

// Writes a Decimal as sign, digits, "e" and the place of the last digit, so each expectation
// states digits and scale at once.
std::string Text(const Decimal& d) {
    return (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.last);
}

TEST(DecimalDigitsTest, DigitsOfADouble) {
    EXPECT_EQ("3312e-1", Text(SignificantDecimal(331.237, 4)));
    // 0.99987 carries to 1.00: the last place moves up from -3 to -2 so that three digits remain.
    EXPECT_EQ("100e-2", Text(SignificantDecimal(0.99987, 3)));
    EXPECT_EQ("000e-2", Text(SignificantDecimal(0.0, 3)));
    EXPECT_EQ("-000e-2", Text(SignificantDecimal(-0.0, 3)));
    EXPECT_EQ("0e0", Text(ExactDecimal(0.0)));
    // 0.1 is 0.1000000000000000055511151231257827021181583404541015625.
    EXPECT_EQ("1000000000000000055511151231257827021181583404541015625e-55",
              Text(ExactDecimal(0.1)));
    // The smallest subnormal has 751 significant digits, all of them exact.
    const Decimal tiny = ExactDecimal(4.9406564584124654e-324);
    EXPECT_EQ(751u, tiny.digits.size());
    EXPECT_EQ(-324, tiny.Leading());
    EXPECT_EQ(309u, ToCharsText(DBL_MAX, std::chars_format::fixed, 0).size());
    EXPECT_EQ("0.10000000000000001", ToCharsText(0.1, std::chars_format::general, 17));
    EXPECT_EQ("1.5e-20", ToCharsText(1.5e-20));
}

TEST(DecimalDigitsTest, Rounding) {
    const struct {
        const char* digits;
        int last;
        int at;
        Tie tie;
        const char* rounded;
    } cases[] = {
        {"125", -2, -1, Tie::ToEven, "12e-1"},
        {"135", -2, -1, Tie::ToEven, "14e-1"},
        {"1251", -3, -1, Tie::ToEven, "13e-1"},
        {"125", -2, -1, Tie::AwayFromZero, "13e-1"},
        {"996", -2, -1, Tie::ToEven, "100e-1"},
        // Wholly below the place: zero there; a first digit just below it may carry.
        {"4", -4, -3, Tie::ToEven, "0e-3"},
        {"6", -4, -3, Tie::ToEven, "1e-3"},
        {"3", 0, 3, Tie::ToEven, "0e3"},
        // Above the place: zeros down to it.
        {"12", 0, -2, Tie::ToEven, "1200e-2"},
    };
    for (const auto& c : cases) {
        const Decimal d{false, c.digits, c.last};
        EXPECT_EQ(c.rounded, Text(RoundAt(d, c.at, c.tie))) << c.digits << "e" << c.last;
    }
    // 9.96 to two significant digits carries to 10, whose last digit then stands at 10^0.
    EXPECT_EQ("10e0", Text(RoundSignificant(Decimal{false, "996", -2}, 2, Tie::ToEven)));
    EXPECT_EQ("0e-1", Text(RoundAt(Decimal{true, "4", -2}, -1, Tie::ToEven)));
}

TEST(DecimalDigitsTest, PlaceDigits) {
    EXPECT_EQ("123.45", PlaceDigits("12345", 2, '.'));
    EXPECT_EQ("0,005", PlaceDigits("5", 3, ','));
    EXPECT_EQ("0.5", PlaceDigits("5", 1, '.'));
    EXPECT_EQ("1200", PlaceDigits("12", -2, '.'));
    EXPECT_EQ("7", PlaceDigits("7", 0, '.'));
    EXPECT_EQ("-12,5", PlainText(Decimal{true, "125", -1}, ','));
    // MantissaText ignores the place: it writes the first digit, the separator and the rest, and a
    // single digit takes no separator.
    EXPECT_EQ("1.25", MantissaText(Decimal{false, "125", 5}, '.'));
    EXPECT_EQ("-3", MantissaText(Decimal{true, "3", -7}, '.'));
}

}  // namespace
}  // namespace tsc
