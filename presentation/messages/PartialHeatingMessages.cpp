#include "presentation/messages/PartialHeatingMessages.h"

#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using analysis::EnergyTrendKind;
using Kind = analysis::PartialHeatingWarningKind;

namespace {

std::string CurveName(const std::vector<std::string>& files, std::size_t curve) {
    return curve < files.size() ? files[curve] : "curve " + std::to_string(curve + 1);
}

// "from 0.912 eV at 300 K to 1.105 eV at 380 K (slope 2.4e-03 ± 1.0e-04 eV/K)"
std::string Span(const analysis::EnergyTrend& trend) {
    return "from " + ElectronVoltText(trend.E_first_eV) + " at " + KelvinText(trend.Tstop_first_K) +
           " to " + ElectronVoltText(trend.E_last_eV) + " at " + KelvinText(trend.Tstop_last_K) +
           " (slope " +
           ValueWithError(trend.slope_eV_per_K, trend.slope_stderr, ErrorTextStyle::Report) +
           " eV/K)";
}

std::string CurveNameJapanese(const std::vector<std::string>& files, std::size_t curve) {
    return curve < files.size() ? "「" + files[curve] + "」" : "曲線 " + std::to_string(curve + 1);
}

// "300 K で 0.912 eV から 380 K で 1.105 eV、傾き 2.4e-03 ± 1.0e-04 eV/K"
std::string SpanJapanese(const analysis::EnergyTrend& trend, char separator) {
    return KelvinText(trend.Tstop_first_K, separator) + " で " +
           ElectronVoltText(trend.E_first_eV, separator) + " から " +
           KelvinText(trend.Tstop_last_K, separator) + " で " +
           ElectronVoltText(trend.E_last_eV, separator) + "、傾き " +
           ValueWithError(trend.slope_eV_per_K, trend.slope_stderr, ErrorTextStyle::Report) +
           " eV/K";
}

}  // namespace

std::string PartialHeatingWarningSentence(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files) {
    const std::string curve = CurveName(files, warning.curve) + ": ";
    switch (warning.kind) {
        case Kind::StopsNotRising:
            return curve + "its stop temperature (" + KelvinText(warning.Tstop_K) +
                   ") is not above the one before; partial heating steps Tstop upwards, and "
                   "the curves are taken in the order given.";
        case Kind::StopAboveMaximum:
            return curve + "the stop temperature (" + KelvinText(warning.Tstop_K) +
                   ") lies above the curve's maximum (" + KelvinText(warning.Tm_K) +
                   "), but what is left after heating to Tstop peaks above it; check the "
                   "order and the unit of the stop temperatures.";
        case Kind::InitialRise:
            return curve + WarningSentence(warning.rise);
    }
    return {};
}

std::string EnergyTrendSentence(const analysis::EnergyTrend& trend) {
    switch (trend.kind) {
        case EnergyTrendKind::Rising:
            return "E rises with Tstop beyond its errors, " + Span(trend) +
                   ": a distribution of activation energies, not a single relaxation.";
        case EnergyTrendKind::Flat:
            return "E stays flat against Tstop within its errors, " + Span(trend) +
                   ": a single relaxation (or trap).";
        case EnergyTrendKind::Falling:
            return "E falls as Tstop rises, " + Span(trend) +
                   ", which neither one relaxation nor a distribution does; check the order "
                   "of the curves and their stop temperatures.";
        case EnergyTrendKind::Unknown:
            return {};
    }
    return {};
}

std::string PartialHeatingWarningJapanese(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files, char separator) {
    const std::string curve = CurveNameJapanese(files, warning.curve) + ": ";
    switch (warning.kind) {
        case Kind::StopsNotRising:
            return curve + "停止温度 (" + KelvinText(warning.Tstop_K, separator) +
                   ") が前の曲線より高くありません。部分昇温では停止温度を順に上げます。曲線は"
                   "与えられた順に扱います";
        case Kind::StopAboveMaximum:
            return curve + "停止温度 (" + KelvinText(warning.Tstop_K, separator) +
                   ") が曲線の極大 (" + KelvinText(warning.Tm_K, separator) +
                   ") より高い位置にあります。停止温度まで昇温した後に残るピークは停止温度より"
                   "上に現れます。停止温度の順序と単位を確かめてください";
        case Kind::InitialRise:
            return curve + WarningJapanese(warning.rise, separator);
    }
    return {};
}

std::string EnergyTrendJapanese(const analysis::EnergyTrend& trend, char separator) {
    switch (trend.kind) {
        case EnergyTrendKind::Rising:
            return "E は停止温度とともに誤差を超えて上がっています (" +
                   SpanJapanese(trend, separator) +
                   ")。活性化エネルギーに分布があり、単一の緩和ではありません";
        case EnergyTrendKind::Flat:
            return "E は停止温度によらず誤差の範囲で一定です (" + SpanJapanese(trend, separator) +
                   ")。単一の緩和 (またはトラップ) です";
        case EnergyTrendKind::Falling:
            return "E が停止温度とともに下がっています (" + SpanJapanese(trend, separator) +
                   ")。単一の緩和でも分布でもこうはなりません。曲線の順序と停止温度を確かめて"
                   "ください";
        case EnergyTrendKind::Unknown:
            return {};
    }
    return {};
}

}  // namespace tsc
