// Every number form under a process locale whose decimal separator is ",", as
// Qt sets it from LANG=de_DE.UTF-8: the separator is the one asked for, once,
// and no digit moves.

#include <gtest/gtest.h>

#include <string>

#include "CommaLocale.h"
#include "presentation/numbers/AxisTickLabels.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {
namespace {

class CommaLocaleForms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_locale.Compiled())
            << "localedef failed; the package 'locales' provides it (scripts/install-deps.sh)";
        ASSERT_TRUE(m_locale.Apply()) << "the C library does not write ',' under de_DE";
    }

    test::CommaLocale m_locale;
};

TEST_F(CommaLocaleForms, EachFormWritesOnlyItsOwnSeparator) {
    const struct {
        std::string actual;
        const char* expected;
    } cases[] = {
        // The window's figures: these read "3,,34E-5", "3,31,2" and "331,24"
        // while the C library's formatting followed the locale.
        {SignificantText(3.34e-5, 3, ','), "3,34E-5"},
        {SignificantText(331.237, 4, ','), "331,2"},
        {SignificantText(331.237, 4, '.'), "331.2"},
        {FixedText(331.237, 2, '.'), "331.24"},
        {FixedText(331.237, 2, ','), "331,24"},
        {FixedText(-0.004, 2, ','), "-0,00"},
        {NumberToText(200.5, '.'), "200.5"},
        {NumberToText(1.5e-20, ','), "1,5E-20"},
        {ValueWithError(0.80123, 0.00234, ErrorTextStyle::Report), "0.8012 ± 0.0023"},
        {ValueWithError(1e13, 2e11, ErrorTextStyle::Window, ','), "(1,000 ± 0,020)E13"},
        {ValueWithError(2.636, 240, ErrorTextStyle::Window, ','), "3 ± 240"},
        {JsonNumber(0.1), "0.10000000000000001"},
        {CsvNumber(1.5e-20), "1.5e-20"},
        {SignificantDigits(0.0123456, 3), "0.0123"},
        {KelvinText(347.254), "347.25 K"},
        {FormatWithChartPattern(1234.5, '.'), "1,234.5"},
        {FormatWithChartPattern(1234.5, ','), "1.234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.actual);
}

}  // namespace
}  // namespace tsc
