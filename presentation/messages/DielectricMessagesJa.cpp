#include "presentation/messages/DielectricMessagesJa.h"

#include <cmath>

#include "presentation/messages/FitMessages.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using namespace analysis;

namespace {

std::string Kelvin(double T, char separator) {
    return FixedText(T, 1, separator) + " K";
}

std::string Percent(double fraction, char separator) {
    return SignificantText(100 * fraction, 2, separator) + " %";
}

std::string StillAbove(const char* where, double T_K, double fraction, char separator) {
    return std::string(where) + " (" + Kelvin(T_K, separator) + ") でも電流は極大の " +
           Percent(fraction, separator) + " あり、ベースラインに戻っていません";
}

std::string FileName(const std::vector<std::string>& files, std::size_t index) {
    return index < files.size() ? "「" + files[index] + "」" : "曲線 " + std::to_string(index + 1);
}

std::string Energy(double E, double error, char separator) {
    return ValueWithError(E, error, ErrorTextStyle::Window, separator) + " eV";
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
    }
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
    return "";
}

std::string WarningJapanese(const BucciWarning& warning, char separator) {
    switch (warning.kind) {
        case BucciWarningKind::Curved:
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
    return "";
}

std::string ThermalWindowWarningJapanese(const ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files, char separator) {
    using Kind = ThermalWindowWarningKind;
    const std::string window = FileName(files, warning.window) + ": ";
    switch (warning.kind) {
        case Kind::NoPeak:
            return window +
                   "フィットで確かなピークが見つかりませんでした。この窓は補償の直線から"
                   "除きます";
        case Kind::FitNotConverged:
            return window + "フィットが収束しませんでした。E と τ0 は最後の反復の値です";
        case Kind::TwoMaxima:
            return window + "曲線に極大が " + std::to_string(warning.count) +
                   " つあります。熱窓の曲線は要素ピーク一つのはずで、E と τ0 はどちらのものでも"
                   "ありません";
        case Kind::PoorFit:
            return window + "デバイ型のピーク一つでは曲線を表せません (R² = " +
                   SignificantText(warning.r_squared, 6, separator) +
                   ")。要素ピークではなく、E と τ0 は確かではありません";
        case Kind::PeakFlagged:
            return window +
                   "フィットしたピークは確かではありません: " + PeakFlagJapanese(warning.flag);
        case Kind::NoBucciLine:
            return window +
                   "τ がよく決まる点が少なく Bucci の直線が引けません。E と τ0 は"
                   "確かめられていません";
        case Kind::BucciDisagrees:
            return window + "Bucci の直線の E = " +
                   Energy(warning.otherE_eV, warning.otherE_stderr_eV, separator) +
                   " とフィットの E = " + Energy(warning.E_eV, warning.E_stderr_eV, separator) +
                   " が誤差を超えて違います。ピークはデバイ緩和一つではないか、背景がフィットの"
                   "ものと違います";
        case Kind::MaximumBelowPolarization:
            return window + "ピークの極大 (" + Kelvin(warning.Tm_K, separator) +
                   ") が分極温度 Tp (" + Kelvin(warning.Tp_K, separator) +
                   ") より下にあります。熱窓のピークは Tp より上に出ます。この Tp の窓か確かめて"
                   "ください";
        case Kind::TooFewWindows:
            return "補償の直線には、E と τ0 に誤差があり E の違う窓が 3 つ以上要ります (" +
                   std::to_string(warning.count) + " つ)";
        case Kind::NoCompensation:
            return "E が上がっても ln τ0 が下がらず、窓の直線 ln τ = ln τ0 + E/kT はどの温度でも"
                   "交わりません。補償点はありません";
        case Kind::NotCompensating:
            return "窓は補償則に従っていません: 直線のまわりの χ² = " +
                   SignificantText(warning.chi_squared, 3, separator) + " (自由度 " +
                   std::to_string(warning.degrees_of_freedom) + ") は、誤差だけなら千回に一回の " +
                   SignificantText(warning.chi_squared_limit, 3, separator) +
                   " を超えます。Tc と τc は傾向を表すだけで、直線が交わる点ではありません";
    }
    return "";
}

std::string PartialHeatingWarningJapanese(const PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files, char separator) {
    using Kind = PartialHeatingWarningKind;
    const std::string curve = FileName(files, warning.curve) + ": ";
    switch (warning.kind) {
        case Kind::StopsNotRising:
            return curve + "停止温度 Tstop (" + Kelvin(warning.Tstop_K, separator) +
                   ") が前の曲線のものより高くありません。部分昇温法では Tstop を順に上げ、曲線は"
                   "一覧の順に並べます";
        case Kind::StopAboveMaximum:
            return curve + "停止温度 Tstop (" + Kelvin(warning.Tstop_K, separator) +
                   ") が曲線の極大 (" + Kelvin(warning.Tm_K, separator) +
                   ") より上にあります。Tstop まで昇温した後に残る緩和の極大は Tstop より上に"
                   "出るはずです。順番と温度の単位を確かめてください";
        case Kind::InitialRise:
            return curve + WarningJapanese(warning.rise);
    }
    return "";
}

std::string EnergyTrendJapanese(const EnergyTrend& trend, char separator) {
    const std::string span = " (Tstop " + Kelvin(trend.Tstop_first_K, separator) + " で " +
                             SignificantText(trend.E_first_eV, 4, separator) + " eV、" +
                             Kelvin(trend.Tstop_last_K, separator) + " で " +
                             SignificantText(trend.E_last_eV, 4, separator) + " eV、傾き " +
                             ValueWithError(trend.slope_eV_per_K, trend.slope_stderr,
                                            ErrorTextStyle::Window, separator) +
                             " eV/K)";
    switch (trend.kind) {
        case EnergyTrendKind::Rising:
            return "E は Tstop とともに誤差を超えて上がります" + span +
                   "。活性化エネルギーが分布しています (緩和は一つではありません)";
        case EnergyTrendKind::Flat:
            return "E は Tstop によらず誤差の内で一定です" + span + "。緩和 (トラップ) は一つです";
        case EnergyTrendKind::Falling:
            return "E が Tstop とともに下がっています" + span +
                   "。緩和一つでも分布でもこうはなりません。曲線の順と停止温度を確かめてください";
        case EnergyTrendKind::Unknown:
            return "";
    }
    return "";
}

}  // namespace tsc
