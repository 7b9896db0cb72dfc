/*
 * Checks that each Japanese sentence maker across the message headers takes a decimal separator
 * and writes all its figures with it. One case per maker is built with fractional figures and
 * rendered with ','. Each is then checked twice: the expected figure must appear, and
 * HasDecimalPoint must find no '.' between two digits anywhere. The last checks call makers
 * without a separator and expect '.'.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/messages/FitMessages.h"
#include "presentation/messages/GlobalFitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/messages/PartialHeatingMessages.h"
#include "presentation/messages/ThermalWindowMessages.h"

namespace tsc {
namespace {

// A decimal point between two digits: a figure written with ".". File names
// ("a.csv") have letters after their dot and do not count.
bool HasDecimalPoint(const std::string& text) {
    // i runs from 1 to size minus 2 so that text[i - 1] and text[i + 1] both exist; text under
    // three characters gives false. Example: "1.5" is true at i = 1, "a.csv" is false because a
    // letter precedes the dot.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && digit(text[i - 1]) && digit(text[i + 1]))
            return true;
    return false;
}

// Used both as a FitError on its own and as the cause inside a global error, so the separator must
// reach the nested sentence as well.
analysis::FitError StartOutside() {
    analysis::FitError error(analysis::FitError::Kind::StartOutsideCurve);
    error.value = 700.5;
    error.low = 300.25;
    error.high = 500.75;
    return error;
}

// The window shows these sentences beside figures in the locale's form: each
// sentence maker writes every figure with the separator it is given, the
// ones fixed in its words included.
TEST(JapaneseDecimalSeparator, EverySentenceMakerWritesTheSeparatorGiven) {
    using analysis::InitialRiseWarningKind;
    using analysis::PeakShapeWarningKind;
    const std::vector<std::string> files = {"a.csv", "b.csv"};

    analysis::FitWarning modelMisses;
    modelMisses.kind = analysis::FitWarning::Kind::ModelDoesNotDescribe;
    modelMisses.r_squared = 0.8123;
    modelMisses.fom_percent = 12.5;
    analysis::FitWarning dropped;
    dropped.kind = analysis::FitWarning::Kind::PeakDropped;
    dropped.Tm_K = 431.256;
    analysis::FitWarning overflow;
    overflow.kind = analysis::FitWarning::Kind::Overflow;

    analysis::PeakShapeWarning firstOrder{};
    firstOrder.kind = PeakShapeWarningKind::FirstOrderAssumed;
    analysis::PeakShapeWarning symmetry{};
    symmetry.kind = PeakShapeWarningKind::SymmetryOutOfRange;
    symmetry.mu_g = 0.612;

    // The expected "300,25" is the cause's low bound, which only the nested FitError sentence
    // writes.
    analysis::GlobalFitError globalError(analysis::GlobalFitError::Kind::CurveNotFittable);
    globalError.curve = 1;
    globalError.cause = StartOutside();

    analysis::RateInconsistency inconsistency;
    inconsistency.kind = analysis::RateInconsistency::Kind::MaximumAgainstRate;
    inconsistency.first = 0;
    inconsistency.second = 1;
    inconsistency.firstTm_K = 401.5;
    inconsistency.secondTm_K = 399.25;
    // The inconsistency names curves through rates.curves; the expected "b.csv (2,5 K/min)" comes
    // from the curve at index second, source and heating rate together.
    analysis::GlobalFitResult rates;
    rates.curves.resize(2);
    rates.curves[0].source = "a.csv";
    rates.curves[0].heatingRate_K_per_min = 1.5;
    rates.curves[1].source = "b.csv";
    rates.curves[1].heatingRate_K_per_min = 2.5;

    analysis::PartialHeatingWarning stopAbove;
    stopAbove.kind = analysis::PartialHeatingWarningKind::StopAboveMaximum;
    stopAbove.Tstop_K = 350.5;
    stopAbove.Tm_K = 340.25;
    analysis::EnergyTrend trend;
    trend.kind = analysis::EnergyTrendKind::Rising;
    trend.E_first_eV = 0.812;
    trend.E_last_eV = 1.125;
    trend.Tstop_first_K = 300.5;
    trend.Tstop_last_K = 340.5;

    analysis::ThermalWindowWarning bucci{};
    bucci.kind = analysis::ThermalWindowWarningKind::BucciDisagrees;
    bucci.E_eV = 1.2;
    bucci.E_stderr_eV = 0.01;
    bucci.otherE_eV = 1.1;
    bucci.otherE_stderr_eV = 0.02;

    // The firstOrder and overflow rows expect figures set in no field of their warnings.
    const struct {
        std::string sentence, figure;
    } cases[] = {
        {WarningJapanese(analysis::InitialRiseWarning{InitialRiseWarningKind::EnergyDependsOnCut, 0,
                                                      0, 0.2, 1.022, 1.35},
                         ','),
         "1,35 eV"},
        {WarningJapanese(analysis::InitialRiseWarning{InitialRiseWarningKind::OverlappingPeak, 0,
                                                      301.25, 0.625, 0, 0},
                         ','),
         "301,25 K"},
        {WarningJapanese(firstOrder, ','), "μg = 0,42"},
        {WarningJapanese(symmetry, ','), "0,612"},
        {FitWarningJapanese(modelMisses, {}, ','), "R² = 0,812"},
        {FitWarningJapanese(dropped, {}, ','), "431,256 K"},
        {FitWarningJapanese(overflow, {}, ','), "1,8e308"},
        {FitErrorJapanese(StartOutside(), ','), "700,5 K"},
        {RateInconsistencyJapanese(inconsistency, rates, ','), "b.csv (2,5 K/min)"},
        {GlobalFitErrorJapanese(globalError, files, ','), "300,25"},
        {PartialHeatingWarningJapanese(stopAbove, files, ','), "350,5 K"},
        {EnergyTrendJapanese(trend, ','), "0,812 eV"},
        {ThermalWindowWarningJapanese(bucci, files, ','), "1,100 ± 0,020 eV"},
    };
    for (const auto& c : cases) {
        // Both must hold: a figure the separator missed fails the second check even when the
        // expected one is found.
        EXPECT_NE(c.sentence.find(c.figure), std::string::npos) << c.sentence;
        EXPECT_FALSE(HasDecimalPoint(c.sentence)) << c.sentence;
    }
    // Given no separator, the sentences keep ".".
    EXPECT_NE(WarningJapanese(firstOrder).find("μg = 0.42"), std::string::npos);
    EXPECT_NE(FitWarningJapanese(dropped).find("431.256 K"), std::string::npos);
}

}  // namespace
}  // namespace tsc
