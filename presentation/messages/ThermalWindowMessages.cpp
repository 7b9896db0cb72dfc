#include "presentation/messages/ThermalWindowMessages.h"

#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using analysis::ThermalWindowWarning;
using Kind = analysis::ThermalWindowWarningKind;

namespace {

std::string WindowName(const std::vector<std::string>& files, std::size_t window) {
    return window < files.size() ? files[window] : "window " + std::to_string(window + 1);
}

std::string WindowNameJapanese(const std::vector<std::string>& files, std::size_t window) {
    return window < files.size() ? "「" + files[window] + "」" : "窓 " + std::to_string(window + 1);
}

std::string Energy(double E, double error) {
    return ValueWithError(E, error, ErrorTextStyle::Report) + " eV";
}

// As the window's tables write a value with its error, beside which it stands.
std::string EnergyJapanese(double E, double error, char separator) {
    return ValueWithError(E, error, ErrorTextStyle::Window, separator) + " eV";
}

}  // namespace

std::string ThermalWindowWarningSentence(const ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files) {
    const std::string window = WindowName(files, warning.window) + ": ";
    switch (warning.kind) {
        case Kind::NoPeak:
            return window +
                   "the fit found no peak it can vouch for; the window is left out of the "
                   "compensation line.";
        case Kind::FitNotConverged:
            return window +
                   "the fit did not converge; E and τ0 are those after its last iteration.";
        case Kind::TwoMaxima:
            // Only with more than one: "maxima" needs no singular.
            return window + "the curve shows " + std::to_string(warning.count) +
                   " maxima; a window holds one elementary peak, so E and τ0 belong to neither.";
        case Kind::PoorFit:
            return window + "one Debye peak does not describe the curve (R² = " +
                   SignificantDigits(warning.r_squared, 6) +
                   "): the window is not elementary, and its E and τ0 are doubtful.";
        case Kind::PeakFlagged:
            return window + "the fitted peak is doubtful: " + PeakFlagEnglish(warning.flag) + ".";
        case Kind::NoBucciLine:
            return window +
                   "too few points where τ is well determined for a Bucci line; E and τ0 are "
                   "not checked.";
        case Kind::BucciDisagrees:
            return window + "the Bucci line gives E = " +
                   Energy(warning.otherE_eV, warning.otherE_stderr_eV) + ", the fit " +
                   Energy(warning.E_eV, warning.E_stderr_eV) +
                   ": further apart than their errors allow; the peak is not one Debye "
                   "relaxation, or its background is not what the fit took.";
        case Kind::MaximumBelowPolarization:
            return window + "the peak's maximum (" + KelvinText(warning.Tm_K) +
                   ") lies below its polarization temperature (" + KelvinText(warning.Tp_K) +
                   "), where a window's peak never lies; the curve may be another window's.";
        case Kind::TooFewWindows:
            return "The compensation line needs at least 3 windows whose E and τ0 have errors "
                   "and differ in E; there " +
                   std::string(warning.count == 1 ? "is " : "are ") +
                   Counted(static_cast<long long>(warning.count), "window") + ".";
        case Kind::NoCompensation:
            return "ln τ0 does not fall as E rises: the windows' lines ln τ = ln τ0 + E/kT do not "
                   "meet at a temperature, and there is no compensation point.";
        case Kind::NotCompensating:
            return "The windows do not compensate: about the line their points give χ² = " +
                   SignificantDigits(warning.chi_squared, 3) + " on " +
                   std::to_string(warning.degrees_of_freedom) +
                   (warning.degrees_of_freedom == 1 ? " degree" : " degrees") + " of freedom" +
                   ", above the " + SignificantDigits(warning.chi_squared_limit, 3) +
                   " their errors reach once in a thousand; Tc and τc describe a trend, not a "
                   "point where the lines meet.";
    }
    return {};
}

std::string ThermalWindowWarningJapanese(const ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files, char separator) {
    const std::string window = WindowNameJapanese(files, warning.window) + ": ";
    switch (warning.kind) {
        case Kind::NoPeak:
            return window + "信頼できるピークが見つかりません。この窓は補償直線から外しました";
        case Kind::FitNotConverged:
            return window + "フィットが収束していません。E と τ0 は最後の反復の値です";
        case Kind::TwoMaxima:
            return window + "曲線に極大が " + std::to_string(warning.count) +
                   " 個あります。熱窓には素過程のピークが 1 つだけのはずで、E と τ0 はどのピークの"
                   "ものでもありません";
        case Kind::PoorFit:
            return window + "1 つのデバイ緩和では曲線を表せません (R² = " +
                   SignificantDigits(warning.r_squared, 6, separator) +
                   ")。素過程の窓ではなく、E と τ0 は疑わしい値です";
        case Kind::PeakFlagged:
            return window + "フィットしたピークは疑わしい値です: " + PeakFlagJapanese(warning.flag);
        case Kind::NoBucciLine:
            return window +
                   "τ がよく定まる点が少なく、Bucci プロットの直線を引けません。E と τ0 は"
                   "確かめていません";
        case Kind::BucciDisagrees:
            return window + "Bucci プロットの E = " +
                   EnergyJapanese(warning.otherE_eV, warning.otherE_stderr_eV, separator) +
                   " とフィットの " + EnergyJapanese(warning.E_eV, warning.E_stderr_eV, separator) +
                   " が誤差を超えて食い違っています。ピークが 1 つのデバイ緩和でないか、"
                   "バックグラウンドがフィットの仮定と違います";
        case Kind::MaximumBelowPolarization:
            return window + "ピークの極大 (" + KelvinText(warning.Tm_K, separator) +
                   ") が分極温度 (" + KelvinText(warning.Tp_K, separator) +
                   ") より低い位置にあります。熱窓のピークは Tp より上に現れるので、別の窓の曲線"
                   "かもしれません";
        case Kind::TooFewWindows:
            return "補償直線には、E と τ0 の誤差が分かり E の異なる窓が 3 つ以上必要です "
                   "(該当する窓は " +
                   std::to_string(warning.count) + " 個です)";
        case Kind::NoCompensation:
            return "E が大きくなっても ln τ0 が下がりません。各窓の直線 ln τ = ln τ0 + E/kT は"
                   "1 つの温度で交わらず、補償点はありません";
        case Kind::NotCompensating:
            return "窓は補償則に従っていません: 直線のまわりの χ² = " +
                   SignificantDigits(warning.chi_squared, 3, separator) + " (自由度 " +
                   std::to_string(warning.degrees_of_freedom) + ") が、誤差だけでは千回に一度の " +
                   SignificantDigits(warning.chi_squared_limit, 3, separator) +
                   " を超えています。補償温度 Tc と τc は傾向を表すだけで、直線が交わる点では"
                   "ありません";
    }
    return {};
}

}  // namespace tsc
