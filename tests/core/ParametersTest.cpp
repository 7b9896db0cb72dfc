/*
 * Checks how the eight parameter fields are read with ReadTscParameters and turned into SI values
 * with DeriveSiValues. Fields serves texts starting from the defaults and logs every index
 * fetched, so the tests can check that reading goes in index order and stops at the first bad
 * field. The fixture sets '.' as the separator; tests that need another set it themselves,
 * including DefaultFieldText under ',', '.' and '\''.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Exceptions.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/TscParameters.h"
#include "core/TscRun.h"

namespace tsc {
namespace {

// Field texts with a record of which fields were fetched, in order.
struct Fields {
    // Index order as read: S, E, V, B, n, N, To, Tend, each starting from its default text.
    std::array<std::string, kParameterCount> texts{
        kDefaultFieldTexts[0], kDefaultFieldTexts[1], kDefaultFieldTexts[2], kDefaultFieldTexts[3],
        kDefaultFieldTexts[4], kDefaultFieldTexts[5], kDefaultFieldTexts[6], kDefaultFieldTexts[7]};
    std::vector<int> fetched;

    // The lambda captures this, so the Fields object must outlive the source; each call appends to
    // fetched, repeated reads included.
    FieldTextSource Source() {
        return [this](int index) {
            fetched.push_back(index);
            return texts[index];
        };
    }
};

class Parameters : public ::testing::Test {
protected:
    void SetUp() override { SetLocaleDecimalSeparator('.'); }
};

TEST_F(Parameters, DefaultTextsAndTheirSiValues) {
    Fields fields;
    const TscParameters p = ReadTscParameters(fields.Source());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), fields.fetched);
    EXPECT_TRUE(test::SameDouble(1, p.S));
    EXPECT_TRUE(test::SameDouble(0.8, p.E));
    EXPECT_TRUE(test::SameDouble(1e8, p.V));
    EXPECT_TRUE(test::SameDouble(2, p.B));
    EXPECT_TRUE(test::SameDouble(100, p.n));
    EXPECT_TRUE(test::SameDouble(1e13, p.N));
    EXPECT_TRUE(test::SameDouble(200, p.To));
    EXPECT_TRUE(test::SameDouble(400, p.Tend));

    TscCalculationState s;
    s.S = p.S;
    s.E = p.E;
    s.B = p.B;
    s.N = p.N;
    // DeriveSiValues is given only S, E, B and N; the expected values are S = 1 to 1e-6, E = 0.8
    // to 1.28e-19, B = 2 to 1/30 and N = 1e13 to 1e17.
    DeriveSiValues(s);
    EXPECT_TRUE(test::SameDouble(1e-6, s.S_m2));
    EXPECT_TRUE(test::SameDouble(1.28e-19, s.E_J));
    EXPECT_TRUE(test::SameDouble(0.03333333333333333, s.B_Ks));
    EXPECT_TRUE(test::SameDouble(1e17, s.N_m2));
}

TEST_F(Parameters, TheFirstBadFieldEndsTheReadingAndIsQuoted) {
    Fields fields;
    fields.texts[2] = "";  // V
    fields.texts[6] = "";  // To: never read
    try {
        ReadTscParameters(fields.Source());
        FAIL() << "an empty field was accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ("'' は浮動小数点数ではありません", error.Message());
    }
    // Fetching stops at index 2, so the empty To at index 6 is never fetched.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), fields.fetched);
}

TEST_F(Parameters, AFieldBeyondTheDoubleRangeOverflowsWhenRead) {
    Fields fields;
    // Field 4 is n; "1e600" is beyond the double range, so reading fails with EOverflow after
    // fields 0 to 4 are fetched.
    fields.texts[4] = "1e600";
    EXPECT_THROW(ReadTscParameters(fields.Source()), EOverflow);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), fields.fetched);
}

TEST_F(Parameters, TrapDensityOverflowsOnlyInItsSiValue) {
    Fields fields;
    // 1e305 fits in a double, so all eight fields read; the default 1e13 becoming 1e17 is a factor
    // of 1e4, and 1e305 times 1e4 is beyond DBL_MAX, so only the SI value overflows.
    fields.texts[5] = "1e305";
    const TscParameters p = ReadTscParameters(fields.Source());
    EXPECT_EQ(8u, fields.fetched.size());
    TscCalculationState s;
    s.N = p.N;
    EXPECT_THROW(DeriveSiValues(s), EOverflow);
}

TEST_F(Parameters, ReadsWithTheLocaleSeparator) {
    // Under ',' the text "0,8" reads as 0.8 and "0.8" is a conversion error.
    SetLocaleDecimalSeparator(',');
    Fields fields;
    fields.texts[1] = "0,8";
    EXPECT_TRUE(test::SameDouble(0.8, ReadTscParameters(fields.Source()).E));
    fields.texts[1] = "0.8";
    EXPECT_THROW(ReadTscParameters(fields.Source()), EConvertError);
}

// The defaults must be numbers under any separator, or a "," locale fails the
// very first run.
TEST_F(Parameters, DefaultTextsAreNumbersWithAnySeparator) {
    EXPECT_EQ("0,8", DefaultFieldText(1, ','));
    // The parameters read from the plain default texts under '.' are the baseline for every
    // separator.
    const TscParameters plain = ReadTscParameters(Fields{}.Source());
    for (const char separator : {',', '.', '\''}) {
        SetLocaleDecimalSeparator(separator);
        Fields fields;
        for (int index = 0; index < kParameterCount; ++index)
            fields.texts[index] = DefaultFieldText(index, separator);
        const TscParameters p = ReadTscParameters(fields.Source());
        EXPECT_TRUE(test::SameDouble(plain.E, p.E)) << separator;
        // memcmp compares all the parameters bit for bit, not only E.
        EXPECT_EQ(0, std::memcmp(&plain, &p, sizeof p)) << separator;
    }
}

}  // namespace
}  // namespace tsc
