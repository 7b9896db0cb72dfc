/*
 * Gives the Japanese counterparts of the depolarization error and warning sentences for the
 * window. Every number goes through FixedText or SignificantText with the caller's decimal
 * separator: temperatures get one fixed decimal and percentages two significant digits. The
 * warnings about current left at an end of the curve share StillAbove, which is prefixed with the
 * name of that end, and each caller appends the consequence for its own quantities.
 */
#include "presentation/messages/DielectricMessagesJa.h"

#include <cmath>

#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using namespace analysis;

namespace {

// One fixed decimal with the caller's separator: 400 with ',' gives "400,0 K".
std::string Kelvin(double T, char separator) {
    return FixedText(T, 1, separator) + " K";
}

// `fraction` is a share of 1, so it is scaled by 100 first: 0.05 becomes 5, shown to two
// significant digits with a percent sign.
std::string Percent(double fraction, char separator) {
    return SignificantText(100 * fraction, 2, separator) + " %";
}

// `where` names the end of the curve, "曲線の終わり" or "曲線の始め". The temperature and remaining share of
// the maximum follow, and the caller adds what is missing as a result.
std::string StillAbove(const char* where, double T_K, double fraction, char separator) {
    return std::string(where) + " (" + Kelvin(T_K, separator) + ") でも電流は極大の " +
           Percent(fraction, separator) + " あり、ベースラインに戻っていません";
}

}  // namespace

std::string DepolarizationErrorJapanese(const DepolarizationError& error, char separator) {
    switch (error.kind()) {
        case DepolarizationErrorKind::ChargeNotPositive:
            return "電流を積分した電荷が " + SignificantText(error.charge_C(), 3, separator) +
                   " C で、正になりません。電流の符号が逆に読まれているか、雑音を超える信号が"
                   "ありません";
        case DepolarizationErrorKind::TooFewPointsInRange:
            return Kelvin(error.low_K(), separator) + " から " + Kelvin(error.high_K(), separator) +
                   " で緩和時間が求まる点 (電流が正で、その後に電荷が残る点) は " +
                   std::to_string(error.count()) + " 個だけです。直線には " +
                   std::to_string(error.expected()) + " 点以上が必要です";
        case DepolarizationErrorKind::LineUndetermined:
            return Kelvin(error.low_K(), separator) + " から " + Kelvin(error.high_K(), separator) +
                   " では電流が雑音に近く、" + std::to_string(error.count()) +
                   " 点から直線が決まりません。ピークの立つ温度範囲を選んでください";
        // The quantity picks the name of what went out of range. Any quantity not tested below
        // keeps 緩和強度. The τ0 text carries its own trailing blank so that it stays apart from the
        // Japanese that follows.
        case DepolarizationErrorKind::BeyondRange: {
            const char* what = "緩和強度";
            if (error.quantity() == DepolarizationQuantity::Charge)
                what = "電荷";
            else if (error.quantity() == DepolarizationQuantity::Polarization)
                what = "分極量";
            else if (error.quantity() == DepolarizationQuantity::RelaxationTime)
                what = "τ0 ";
            return std::string(what) +
                   "が数値で表せる範囲を超えます。電流、昇温速度、面積または電界の単位を確かめてく"
                   "ださい";
        }
    }
    // Reached for a kind not handled above.
    return "この解析では求められませんでした";
}

std::string WarningJapanese(const PolarizationWarning& warning, char separator) {
    switch (warning.kind) {
        case PolarizationWarningKind::CurrentAtEnd:
            return StillAbove("曲線の終わり", warning.T_K, warning.fraction, separator) +
                   "。その先の電荷が抜けているため、Q、P0 と残留分極 P(T) は下限です";
        case PolarizationWarningKind::CurrentAtStart:
            return StillAbove("曲線の始め", warning.T_K, warning.fraction, separator) +
                   "。記録の前に流れた電荷が抜けているため、Q と P0 は下限です";
    }
    // An unlisted kind yields an empty string.
    return "";
}

std::string WarningJapanese(const BucciWarning& warning, char separator) {
    switch (warning.kind) {
        case BucciWarningKind::Curved:
            // In Japanese order the magnitude comes before the verb, so the percentage precedes 増え
            // or 減り. The sign of slopeChange chooses between them.
            return "Bucci プロットの点が直線から曲がっています (局所的な傾きが範囲の中で " +
                   Percent(std::fabs(warning.slopeChange), separator) +
                   (warning.slopeChange > 0 ? " 増え" : " 減り") +
                   "、曲がりの有意確率 p = " + SignificantText(warning.pValue, 2, separator) +
                   ")。緩和が一つではないか、分布しています。E と τ0 はどの緩和にも当たらない"
                   "平均です";
        case BucciWarningKind::TooFewPoints:
            return "フィットした範囲の点は " + std::to_string(warning.points) +
                   " 個だけです。E と τ0 は確かではありません (範囲を広げるか、点を密にして"
                   "ください)";
        case BucciWarningKind::CurrentAtEnd:
            return StillAbove("曲線の終わり", warning.T_K, warning.fraction, separator) +
                   "。残りの電荷、したがって τ は小さすぎ、終わりに近いほどずれます";
    }
    // An unlisted kind yields an empty string.
    return "";
}

}  // namespace tsc
