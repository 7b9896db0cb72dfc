/*
 * Words the failures and warnings of the heating-rate, initial-rise and peak-shape methods as
 * sentences: English for the command line, Japanese with a chosen decimal separator for the
 * window. Each function switches on the kind the analysis recorded and fills the sentence from the
 * record's fields. The values in count, expected and curve change meaning with the kind; for some
 * kinds they hold a peak index or a second curve index. Curves are named by index from a list of
 * file names, falling back to a 1-based "curve N". Two error kinds reuse the fit's own wording
 * through FitErrorEnglish and FitErrorJapanese, so both analyses describe these cases alike.
 */
#include "presentation/messages/MethodMessages.h"

#include <cmath>

#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using namespace analysis;

namespace {

// An index past the list, including any index into an empty list, gives "curve N" with N = curve +
// 1.
std::string CurveName(const std::vector<std::string>& names, std::size_t curve) {
    return curve < names.size() ? names[curve] : "curve " + std::to_string(curve + 1);
}

// A curve as the window names it: its file in 「」, else its number.
std::string CurveNameJapanese(const std::vector<std::string>& names, std::size_t curve) {
    return curve < names.size() ? "「" + names[curve] + "」" : "曲線 " + std::to_string(curve + 1);
}

}  // namespace

// English error sentences start in lower case and end with a full stop. The name list may be
// empty; only NoMaximum and MaximaDoNotMove treat that case apart, and the others fall back to
// numbered curves.
std::string MethodErrorSentence(const MethodError& error, const std::vector<std::string>& names) {
    const std::string count = std::to_string(error.count());
    const std::string expected = std::to_string(error.expected());
    switch (error.kind()) {
        case MethodErrorKind::TooFewPoints:
            return "the curve has " + Counted(error.count(), "point") +
                   "; the method needs at least " + expected + ".";
        case MethodErrorKind::NoMaximum:
            // With no names at all the sentence speaks of "the curve" rather than "curve 1".
            return (names.empty() ? std::string("the curve") : CurveName(names, error.curve())) +
                   " has no maximum inside its temperature range.";
        case MethodErrorKind::TooFewCurves:
            return "the heating-rate method needs at least " + Counted(error.expected(), "curve") +
                   ", got " + count + ".";
        case MethodErrorKind::TooFewRates:
            return "the heating-rate method needs at least " +
                   Counted(error.expected(), "different heating rate") + ", got " + count + ".";
        case MethodErrorKind::PeakCountsDiffer:
            // curve() is the curve that disagrees, and expected() is the peak count of curve 0,
            // which every other curve is measured against. For example: "curve 3 has 2 peaks but
            // curve 1 has 3".
            return CurveName(names, error.curve()) + " has " + Counted(error.count(), "peak") +
                   " but " + CurveName(names, 0) + " has " + expected +
                   "; give --peaks so that every curve has as many.";
        case MethodErrorKind::NonPositiveMaximum:
            // Here count() holds the 0-based peak index, shown 1-based.
            return CurveName(names, error.curve()) + ": the maximum of peak " +
                   std::to_string(error.count() + 1) + " is not a positive temperature.";
        case MethodErrorKind::SameCurveTwice:
            // Here count() holds the index of the other curve that matches point for point, not a
            // count.
            return CurveName(names, error.curve()) + " holds the same curve as " +
                   CurveName(names, error.count()) +
                   ", point for point: the heating-rate method needs a measurement of its own "
                   "at each rate.";
        case MethodErrorKind::NoPositiveCurrent:
            // A FitError of the matching kind is built only to borrow its sentence, so the method
            // and the fit describe these current problems in the same words.
            return FitErrorEnglish(FitError(FitError::Kind::NoPositiveCurrent));
        case MethodErrorKind::CurrentsAllZero:
            return FitErrorEnglish(FitError(FitError::Kind::CurrentsAllZero));
        case MethodErrorKind::MaximaDoNotMove: {
            std::string curves;
            // Joins every name with ", ". With names a.csv and b.csv and peak index 0, this gives
            // "the maximum of peak 1 lies at the same temperature on every curve (a.csv, b.csv),
            // ...". With no names the parenthesis is left out.
            for (std::size_t c = 0; c < names.size(); ++c)
                curves += (c == 0 ? "" : ", ") + names[c];
            return "the maximum of peak " + std::to_string(error.count() + 1) +
                   " lies at the same temperature on every curve" +
                   (curves.empty() ? std::string() : " (" + curves + ")") +
                   ", whatever the heating rate; are these one measurement given more than once?";
        }
    }
    // Only a kind outside the listed cases reaches this generic sentence.
    return "the method failed.";
}

// Warnings, unlike errors, are whole sentences starting with a capital; an unknown kind yields an
// empty string.
std::string WarningSentence(const HeatingRateWarning& warning) {
    switch (warning.kind) {
        case HeatingRateWarningKind::TwoRatesOnly:
            return "Only two curves: the line passes through both points, so E and V have no "
                   "error estimate (± ?); a third heating rate gives one.";
        case HeatingRateWarningKind::MaximaFallWithRate:
            // peak is 0-based, so index 0 prints as "Peak 1".
            return "Peak " + std::to_string(warning.peak + 1) +
                   ": its maxima do not rise with the heating rate (E ≤ 0); the peaks matched "
                   "across the curves are probably not the same.";
        case HeatingRateWarningKind::NotFirstOrder:
            return "The peaks are of general order, while the line holds for first order: E "
                   "and V may be off by more than their errors.";
    }
    return {};
}

std::string WarningSentence(const InitialRiseWarning& warning) {
    switch (warning.kind) {
        case InitialRiseWarningKind::TooFewPoints:
            // Counted gives the number and noun, and the verb is matched here: 1 point "lies", 2
            // points "lie".
            return "Only " + Counted(warning.points, "point") +
                   (warning.points == 1 ? " lies" : " lie") +
                   " in the initial-rise range; E is uncertain (a higher upper cut "
                   "or denser points give more).";
        case InitialRiseWarningKind::OverlappingPeak:
            // A NaN fraction means no valley value came with the warning, so the overlap is
            // described as a shoulder. Otherwise the fraction is how low the curve falls between
            // the two maxima, shown as a percentage of the maximum.
            if (std::isnan(warning.fraction))
                return "A shoulder at " + KelvinText(warning.T_K) +
                       " lies on the rising side: another peak overlaps the initial rise, and E "
                       "depends on where the range is cut (see the cuts).";
            return "Another peak at " + KelvinText(warning.T_K) +
                   " overlaps the initial rise: between the two the curve falls only to " +
                   PercentText(warning.fraction) +
                   " of the maximum, and E depends on where the range is cut (see the cuts).";
        case InitialRiseWarningKind::EnergyDependsOnCut:
            // otherE_eV is the energy found with the upper cut at fraction of the maximum, set
            // against the reported E_eV.
            return "E depends on the upper cut: " + ElectronVoltText(warning.otherE_eV) +
                   " up to " + PercentText(warning.fraction) + " of the maximum against " +
                   ElectronVoltText(warning.E_eV) +
                   "; another peak probably overlaps the rising side.";
    }
    return {};
}

std::string WarningSentence(const PeakShapeWarning& warning) {
    // side picks both the word and the missing half-intensity point: the low side loses T1, the
    // high side T2.
    const bool low = warning.side == PeakSide::Low;
    switch (warning.kind) {
        case PeakShapeWarningKind::HalfMaximumNotReached:
            return std::string("On its ") + (low ? "low" : "high") +
                   "-temperature side the curve does not fall to half the maximum before " +
                   (std::isnan(warning.T_K) ? std::string("the data end")
                                            : "another maximum at " + KelvinText(warning.T_K)) +
                   ", so " + (low ? "T1" : "T2") + " is unknown: the peak is not isolated.";
        case PeakShapeWarningKind::ShoulderWithinHalfWidth:
            return "A shoulder or another peak at " + KelvinText(warning.T_K) +
                   " lies within the half-width: the peak is not isolated, and the energies from "
                   "its shape are unreliable.";
        case PeakShapeWarningKind::FirstOrderAssumed:
            return "With one half-intensity point missing, μg is unknown; E from the other "
                   "half-width assumes the first order (μg = 0.42).";
        case PeakShapeWarningKind::SymmetryOutOfRange:
            // μg is shown to 3 significant digits and compared with the quoted range for orders 1
            // to 3.
            return "μg = " + SignificantDigits(warning.mu_g, 3) +
                   " is outside what kinetic orders from 1 to 3 give (about 0.42 to 0.57): the "
                   "peak is probably not a single peak.";
    }
    return {};
}

// The Japanese sentences carry no final 。, and separator reaches every formatted number. Without
// names, the curve is left unnamed or called "曲線" instead of being numbered.
std::string MethodErrorJapanese(const analysis::MethodError& error,
                                const std::vector<std::string>& curveNames, char separator) {
    const std::string count = std::to_string(error.count());
    const std::string expected = std::to_string(error.expected());
    const bool named = !curveNames.empty();
    switch (error.kind()) {
        case MethodErrorKind::TooFewPoints:
            // Japanese needs no plural, so plain std::to_string replaces Counted throughout.
            return "曲線の点が " + count + " 個しかありません。この方法には " + expected +
                   " 点以上が必要です";
        case MethodErrorKind::NoMaximum:
            return (named ? CurveNameJapanese(curveNames, error.curve()) + "の"
                          : std::string("曲線の")) +
                   "温度範囲の内側に極大がありません";
        case MethodErrorKind::TooFewCurves:
            return "昇温速度法には " + expected + " 本以上の曲線が必要です (" + count + " 本)";
        case MethodErrorKind::TooFewRates:
            return "昇温速度法には " + expected + " 通り以上の昇温速度が必要です (" + count +
                   " 通り)";
        case MethodErrorKind::PeakCountsDiffer:
            if (named)
                return "曲線によってピークの数が違います (" +
                       CurveNameJapanese(curveNames, error.curve()) + "は " + count + " 個、" +
                       CurveNameJapanese(curveNames, 0) + "は " + expected +
                       " 個)。ピーク数を指定して揃えてください";
            // Without names only the two counts are given, and the advice to set the peak count is
            // dropped.
            return "曲線によってピークの数が違います (" + count + " 個と " + expected + " 個)";
        case MethodErrorKind::NonPositiveMaximum:
            return (named ? CurveNameJapanese(curveNames, error.curve()) + "の" : std::string()) +
                   "ピーク" + std::to_string(error.count() + 1) + "の極大の温度が正ではありません";
        case MethodErrorKind::MaximaDoNotMove: {
            std::string curves;
            // Names are joined with 、 and, unlike the other Japanese cases, appear without 「」.
            for (std::size_t c = 0; named && c < curveNames.size(); ++c)
                curves += (c == 0 ? "" : "、") + CurveName(curveNames, c);
            return "ピーク" + std::to_string(error.count() + 1) + "の極大がどの曲線" +
                   (curves.empty() ? std::string() : " (" + curves + ")") +
                   "でも同じ温度にあり、昇温速度とともに動きません。同じ測定を重ねて指定していない"
                   "か確かめてください";
        }
        case MethodErrorKind::SameCurveTwice:
            // Nothing checks for names here, so with an empty list both curves fall back to "曲線
            // N".
            return CurveNameJapanese(curveNames, error.curve()) + "は" +
                   CurveNameJapanese(curveNames, error.count()) +
                   "と全く同じ曲線です。昇温速度法には昇温速度ごとに別の測定が必要です";
        case MethodErrorKind::NoPositiveCurrent:
            return FitErrorJapanese(FitError(FitError::Kind::NoPositiveCurrent), separator);
        case MethodErrorKind::CurrentsAllZero:
            return FitErrorJapanese(FitError(FitError::Kind::CurrentsAllZero), separator);
    }
    return "この方法では求められませんでした";
}

// Its sentences hold no figures; the separator is taken as for the other methods.
std::string WarningJapanese(const analysis::HeatingRateWarning& warning, char) {
    switch (warning.kind) {
        case HeatingRateWarningKind::TwoRatesOnly:
            return "曲線が 2 本だけのため直線は両方の点を通り、E と V の誤差は分かりません "
                   "(3 通り目の昇温速度で誤差が求まります)";
        case HeatingRateWarningKind::MaximaFallWithRate:
            return "ピーク" + std::to_string(warning.peak + 1) +
                   "の極大が昇温速度とともに上がっていません (E ≤ 0)。曲線の間で対応させたピークが"
                   "同じものではないようです";
        case HeatingRateWarningKind::NotFirstOrder:
            return "ピークは一般次数ですが、この直線は一次の式です。E と V は誤差以上にずれている"
                   "ことがあります";
    }
    // An unknown kind yields an empty string, as in the other two Japanese warning functions.
    return "";
}

std::string WarningJapanese(const analysis::InitialRiseWarning& warning, char separator) {
    switch (warning.kind) {
        case InitialRiseWarningKind::TooFewPoints:
            return "初期上昇の範囲にある点は " + std::to_string(warning.points) +
                   " 個だけです。E は確かではありません (上限を上げるか、点を密にしてください)";
        case InitialRiseWarningKind::OverlappingPeak:
            if (std::isnan(warning.fraction))
                return KelvinText(warning.T_K, separator) +
                       " の肩が立ち上がりにあります。別のピークが重なっており、E は範囲の切り方で"
                       "変わります (上限ごとの E を見てください)";
            // As in English, a numeric fraction gives the valley depth as a percentage of the
            // maximum, while a NaN one is described as a shoulder.
            return KelvinText(warning.T_K, separator) +
                   " の別のピークが立ち上がりに重なっています。間の谷でも曲線は極大の " +
                   PercentText(warning.fraction, separator) +
                   " までしか下がらず、E は範囲の切り方で変わります (上限ごとの E を見てください)";
        case InitialRiseWarningKind::EnergyDependsOnCut:
            // fraction names the upper cut that gives otherE_eV; 結果 introduces the reported E_eV.
            return "E が上限によって変わります: 極大の " +
                   PercentText(warning.fraction, separator) + " までで " +
                   ElectronVoltText(warning.otherE_eV, separator) + "、結果は " +
                   ElectronVoltText(warning.E_eV, separator) +
                   "。立ち上がりに別のピークが重なっているようです";
    }
    return "";
}

std::string WarningJapanese(const analysis::PeakShapeWarning& warning, char separator) {
    const bool low = warning.side == analysis::PeakSide::Low;
    switch (warning.kind) {
        case PeakShapeWarningKind::HalfMaximumNotReached:
            return std::string(low ? "低温側" : "高温側") + "で曲線が極大の半分まで下がる前に" +
                   (std::isnan(warning.T_K)
                        ? std::string("データが終わる")
                        : KelvinText(warning.T_K, separator) + " の別の極大に達する") +
                   "ため、" + (low ? "T1" : "T2") + " が分かりません。ピークが孤立していません";
        case PeakShapeWarningKind::ShoulderWithinHalfWidth:
            return KelvinText(warning.T_K, separator) +
                   " の肩か別のピークが半値幅の中にあります。ピークが孤立しておらず、形から求めた"
                   "E は確かではありません";
        case PeakShapeWarningKind::FirstOrderAssumed:
            // 0.42 is written as text, so the separator is spliced in by hand between "0" and "42"
            // to match the numbers formatted elsewhere; with ',' it reads 0,42.
            return "半値の点が一つしかないため μg が分かりません。残る半値幅からの E は一次 (μg = "
                   "0" +
                   std::string(1, separator) + "42) を仮定しています";
        case PeakShapeWarningKind::SymmetryOutOfRange:
            // The range bounds 0.42 and 0.57 are spliced the same way, while mu_g itself goes
            // through SignificantDigits with the separator.
            return "μg = " + SignificantDigits(warning.mu_g, 3, separator) +
                   " は次数 1 から 3 のピークの値 (およそ 0" + std::string(1, separator) +
                   "42 から 0" + std::string(1, separator) +
                   "57) の外にあります。"
                   "単一のピークではないようです";
    }
    return "";
}

}  // namespace tsc
