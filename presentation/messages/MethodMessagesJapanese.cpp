/*
 * Turns the classical kinetic methods' errors, and the warnings of the heating-rate, initial-rise
 * and peak-shape methods, into Japanese sentences for the window. Each function switches on the
 * kind it is given and fills in the error's or warning's numbers, writing temperatures,
 * percentages, energies and significant digits through the ReportNumbers helpers. Curves are named
 * through CurveName from the file list the caller passes. Nothing is kept between calls. An
 * unlisted error kind falls through to a generic sentence, and an unlisted warning kind to an
 * empty string.
 */
#include "presentation/messages/MethodMessagesJapanese.h"

#include <cmath>

#include "presentation/numbers/ReportNumbers.h"

namespace tsc {

namespace {

using analysis::HeatingRateWarningKind;
using analysis::InitialRiseWarningKind;
using analysis::MethodErrorKind;
using analysis::PeakShapeWarningKind;

// A curve as the window names it: its file in 「」, else its number.
std::string CurveName(const std::vector<std::string>& names, std::size_t curve) {
    // Only an index inside names gets its file in brackets; otherwise the curve is numbered from
    // one, so index 2 with two names reads 曲線 3.
    return curve < names.size() ? "「" + names[curve] + "」" : "曲線 " + std::to_string(curve + 1);
}

}  // namespace

std::string MethodErrorJapanese(const analysis::MethodError& error,
                                const std::vector<std::string>& curveNames) {
    // count() and expected() mean different things for each kind: points, curves, rates or peak
    // counts. For the two peak kinds below, count() is the peak's zero-based index.
    const std::string count = std::to_string(error.count());
    const std::string expected = std::to_string(error.expected());
    // Only an empty list drops the names; a list shorter than the curve's index still names that
    // curve by number through CurveName.
    const bool named = !curveNames.empty();
    switch (error.kind()) {
        case MethodErrorKind::TooFewPoints:
            return "曲線の点が " + count + " 個しかありません。この方法には " + expected +
                   " 点以上が必要です";
        case MethodErrorKind::NoMaximum:
            return (named ? CurveName(curveNames, error.curve()) + "の" : std::string("曲線の")) +
                   "温度範囲の内側に極大がありません";
        case MethodErrorKind::TooFewCurves:
            return "昇温速度法には " + expected + " 本以上の曲線が必要です (" + count + " 本)";
        case MethodErrorKind::TooFewRates:
            return "昇温速度法には " + expected + " 通り以上の昇温速度が必要です (" + count +
                   " 通り)";
        case MethodErrorKind::PeakCountsDiffer:
            if (named)
                return "曲線によってピークの数が違います (" + CurveName(curveNames, error.curve()) +
                       "は " + count + " 個、" + CurveName(curveNames, 0) + "は " + expected +
                       " 個)。ピーク数を指定して揃えてください";
            return "曲線によってピークの数が違います (" + count + " 個と " + expected + " 個)";
        case MethodErrorKind::NonPositiveMaximum:
            // Without names this case adds no prefix at all, unlike NoMaximum, which falls back to
            // 曲線の. The peak number is count() plus one, so count 0 reads ピーク1.
            return (named ? CurveName(curveNames, error.curve()) + "の" : std::string()) +
                   "ピーク" + std::to_string(error.count() + 1) + "の極大の温度が正ではありません";
        case MethodErrorKind::MaximaDoNotMove: {
            std::string curves;
            // Every named curve is listed, joined by 、, not only the one the error points to. With
            // no names the loop does not run, and the parentheses are left out.
            for (std::size_t c = 0; named && c < curveNames.size(); ++c)
                curves += (c == 0 ? "" : "、") + CurveName(curveNames, c);
            return "ピーク" + std::to_string(error.count() + 1) + "の極大がどの曲線" +
                   (curves.empty() ? std::string() : " (" + curves + ")") +
                   "でも同じ温度にあり、昇温速度とともに動きません。同じ測定を重ねて指定していない"
                   "か確かめてください";
        }
    }
    // Reached only for a kind the switch does not list.
    return "この方法では求められませんでした";
}

std::string WarningJapanese(const analysis::HeatingRateWarning& warning) {
    switch (warning.kind) {
        case HeatingRateWarningKind::TwoRatesOnly:
            return "曲線が 2 本だけのため直線は両方の点を通り、E と V の誤差は分かりません "
                   "(3 通り目の昇温速度で誤差が求まります)";
        case HeatingRateWarningKind::MaximaFallWithRate:
            // The warning's zero-based peak plus one, so peak 1 reads ピーク2.
            return "ピーク" + std::to_string(warning.peak + 1) +
                   "の極大が昇温速度とともに上がっていません (E ≤ 0)。曲線の間で対応させたピークが"
                   "同じものではないようです";
        case HeatingRateWarningKind::NotFirstOrder:
            return "ピークは一般次数ですが、この直線は一次の式です。E と V は誤差以上にずれている"
                   "ことがあります";
    }
    return "";
}

std::string WarningJapanese(const analysis::InitialRiseWarning& warning) {
    switch (warning.kind) {
        case InitialRiseWarningKind::TooFewPoints:
            return "初期上昇の範囲にある点は " + std::to_string(warning.points) +
                   " 個だけです。E は確かではありません (上限を上げるか、点を密にしてください)";
        case InitialRiseWarningKind::OverlappingPeak:
            // A NaN fraction marks an overlap seen only as a shoulder, with no valley depth to
            // report. Otherwise fraction is the share of the maximum the curve falls to between
            // the peaks.
            if (std::isnan(warning.fraction))
                return KelvinText(warning.T_K) +
                       " の肩が立ち上がりにあります。別のピークが重なっており、E は範囲の切り方で"
                       "変わります (上限ごとの E を見てください)";
            return KelvinText(warning.T_K) +
                   " の別のピークが立ち上がりに重なっています。間の谷でも曲線は極大の " +
                   PercentText(warning.fraction) +
                   " までしか下がらず、E は範囲の切り方で変わります (上限ごとの E を見てください)";
        case InitialRiseWarningKind::EnergyDependsOnCut:
            // otherE_eV is the energy from the cut at fraction of the maximum; E_eV is the one
            // reported as the result.
            return "E が上限によって変わります: 極大の " + PercentText(warning.fraction) +
                   " までで " + ElectronVoltText(warning.otherE_eV) + "、結果は " +
                   ElectronVoltText(warning.E_eV) +
                   "。立ち上がりに別のピークが重なっているようです";
    }
    return "";
}

std::string WarningJapanese(const analysis::PeakShapeWarning& warning) {
    // side picks both the side's text and the half-maximum temperature named: T1 on the low side,
    // T2 on the high.
    const bool low = warning.side == analysis::PeakSide::Low;
    switch (warning.kind) {
        case PeakShapeWarningKind::HalfMaximumNotReached:
            return std::string(low ? "低温側" : "高温側") + "で曲線が極大の半分まで下がる前に" +
                   (std::isnan(warning.T_K) ? std::string("データが終わる")
                                            : KelvinText(warning.T_K) + " の別の極大に達する") +
                   "ため、" + (low ? "T1" : "T2") + " が分かりません。ピークが孤立していません";
        case PeakShapeWarningKind::ShoulderWithinHalfWidth:
            return KelvinText(warning.T_K) +
                   " の肩か別のピークが半値幅の中にあります。ピークが孤立しておらず、形から求めた"
                   "E は確かではありません";
        case PeakShapeWarningKind::FirstOrderAssumed:
            return "半値の点が一つしかないため μg が分かりません。残る半値幅からの E は一次 (μg = "
                   "0.42) を仮定しています";
        case PeakShapeWarningKind::SymmetryOutOfRange:
            // mu_g is written to three significant digits.
            return "μg = " + SignificantDigits(warning.mu_g, 3) +
                   " は次数 1 から 3 のピークの値 (およそ 0.42 から 0.57) の外にあります。"
                   "単一のピークではないようです";
    }
    return "";
}

}  // namespace tsc
