/*
 * Turns the fitter's errors, progress reports, peak flags and warnings into sentences. The English
 * ones end with a full stop for tscsim-cli; the Japanese ones have none and take the window's
 * decimal separator. Each public function switches on a kind and fills the sentence from the
 * fields the error or warning carries. Warnings that concern some curves of a fit over several
 * name them through CurvesEnglish or CurvesJapanese, which map curve indices to the caller's
 * names. PeakFlagEnglish and PeakFlagJapanese supply the short reasons that the PeakDropped and
 * PeakFlagged warnings embed after a colon.
 */
#include "presentation/messages/FitMessages.h"

#include <cmath>

#include "presentation/messages/EnglishCount.h"
#include "presentation/numbers/DecimalDigits.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/ReportNumbers.h"

namespace tsc {

namespace {

using analysis::FitError;
using analysis::FitWarning;
using analysis::PeakFlag;

// The shortest text that reads back as v: what the user typed, as a rule.
std::string Number(double v) {
    return ToCharsText(v);
}

// A peak's temperature in a sentence, rounded as the table beside it rounds
// it: tscsim-cli's to 6 significant digits, the window's to 0.01 K (both
// with an exponent for absurd temperatures, never tens of digits).
std::string KelvinEnglish(double T) {
    // Six significant digits, so the sentence shows the same value as the tscsim-cli table beside
    // it.
    return SignificantDigits(T, 6);
}

std::string KelvinJapanese(double T, char separator) {
    // The separator is passed through so the temperature matches the window's table.
    return PeakTemperatureText(T, separator);
}

// R² or a FOM for a sentence, to three digits; `undefined` where it cannot be worked out.
std::string Figure(double value, const char* unit, const char* undefined, char separator = '.') {
    // A non-finite value prints `undefined` with no unit, so "undefined %" never appears. A finite
    // 0.98765 with unit "" gives three digits with the requested separator.
    return std::isfinite(value) ? SignificantDigits(value, 3, separator) + unit : undefined;
}

// A bare number with no noun, for counts in Japanese sentences and counts shown after "at least".
std::string Count(std::size_t n) {
    return std::to_string(n);
}

// The curves a warning of a fit over several curves concerns: "a.csv",
// "a.csv and b.csv", "a.csv, b.csv and c.csv", or "every curve"; empty for a
// warning on the shared values or of one curve's fit.
std::string CurvesEnglish(const FitWarning& w, const std::vector<std::string>& names) {
    // No curves are named when the warning lists none or the caller passed no names.
    if (w.curves.empty() || names.empty())
        return {};
    // With a single name the list is spelled out even when it covers every curve, so a one-curve
    // fit names its file rather than saying "every curve".
    if (names.size() > 1 && w.curves.size() == names.size())
        return "every curve";
    std::string text;
    for (std::size_t i = 0; i < w.curves.size(); ++i) {
        const auto c = static_cast<std::size_t>(w.curves[i]);
        // The separator depends on position: nothing before the first name, " and " before the
        // last, ", " in between. An index past the names falls back to a 1-based label, so index 3
        // with three names gives "curve 4".
        text += (i == 0                     ? ""
                 : i + 1 == w.curves.size() ? " and "
                                            : ", ") +
                (c < names.size() ? names[c] : "curve " + std::to_string(c + 1));
    }
    return text;
}

std::string CurvesJapanese(const FitWarning& w, const std::vector<std::string>& names) {
    if (w.curves.empty() || names.empty())
        return {};
    if (names.size() > 1 && w.curves.size() == names.size())
        return "すべての曲線";
    std::string text;
    for (std::size_t i = 0; i < w.curves.size(); ++i) {
        const auto c = static_cast<std::size_t>(w.curves[i]);
        // Japanese joins every name with 、 and puts file names in corner brackets. Indices past
        // the names become 曲線 N, numbered from 1.
        text += (i == 0 ? "" : "、") +
                (c < names.size() ? "「" + names[c] + "」" : "曲線 " + std::to_string(c + 1));
    }
    return text;
}

}  // namespace

// The same fields mean different things per kind. For CountsDiffer, `count` is the temperatures
// and `needed` the currents. For StartsDoNotMatch, `count` is the starts given and `peaks` the
// peaks asked for.
std::string FitErrorEnglish(const FitError& e) {
    switch (e.kind()) {
        case FitError::Kind::CountsDiffer:
            return "The curve has " + Counted(e.count, "temperature") + " but " +
                   Counted(e.needed, "current") + ".";
        case FitError::Kind::TooFewPoints:
            // When a peak count is known, the minimum is stated for that many peaks; otherwise it
            // is the plain minimum for any fit.
            if (e.peaks > 0)
                return "The curve has " + Counted(e.count, "point") + "; fitting " +
                       Counted(e.peaks, "peak") + " needs at least " + Count(e.needed) + ".";
            return "The curve has " + Counted(e.count, "point") + "; a fit needs at least " +
                   Count(e.needed) + ".";
        case FitError::Kind::PointNotFinite:
            return "Point " + Count(e.index) + " of the curve is not a finite number.";
        case FitError::Kind::TemperatureNotPositive:
            return "The temperature of point " + Count(e.index) +
                   " is not above 0 K; temperatures are in kelvin.";
        case FitError::Kind::TemperatureNotRising:
            return "The temperatures do not increase at point " + Count(e.index) + ".";
        case FitError::Kind::NoPositiveCurrent:
            return "The curve has no positive current to fit, only negative ones: a "
                   "depolarisation current must be inverted first (or, if it was inverted, "
                   "read as it is).";
        case FitError::Kind::CurrentsAllZero:
            return "Every current of the curve is 0: there is no peak to fit.";
        case FitError::Kind::HeatingRateInvalid:
            return "The heating rate must be a positive number of K/min.";
        case FitError::Kind::AreaInvalid:
            return "The area must be a positive number of mm².";
        case FitError::Kind::PeakCountInvalid:
            return "The number of peaks must be from 1 to " + Count(e.needed) + ".";
        case FitError::Kind::StartsDoNotMatch:
            return "The fit was asked for " + Counted(e.peaks, "peak") + " but given " +
                   Counted(e.count, "starting point") + ".";
        case FitError::Kind::StartWithoutTm:
            return "Peak " + Count(e.index) + " has no starting Tm.";
        case FitError::Kind::TooManyStarts:
            return "At most " + Counted(e.needed, "peak") + " can be fitted.";
        case FitError::Kind::StartOutsideCurve:
            // Number gives the shortest text that reads back, so the start and the curve's bounds
            // appear as a user would type them, e.g. 250 outside 300 to 400 K.
            return "The starting temperature " + Number(e.value) + " K lies outside the curve (" +
                   Number(e.low) + " to " + Number(e.high) + " K).";
        case FitError::Kind::StartEnergyOutsideRange:
            return "The starting energy " + Number(e.value) + " eV lies outside " + Number(e.low) +
                   " to " + Number(e.high) + " eV.";
        case FitError::Kind::EnergyRangeInvalid:
            return "The energy range " + Number(e.low) + " to " + Number(e.high) +
                   " eV is not a range of positive energies.";
        case FitError::Kind::FrequencyRangeInvalid:
            return "The frequency range " + Number(e.low) + " to " + Number(e.high) +
                   " 1/s is not a range of positive frequencies.";
        case FitError::Kind::DistributionNeedsFirstOrder:
            return "A distribution of E is fitted with first-order peaks only: "
                   "the order must be first.";
    }
    // Any kind not handled above gets this generic sentence.
    return "The fit cannot start.";
}

// User values go through ShortestText with the window's separator, so they match the numbers the
// window shows.
std::string FitErrorJapanese(const FitError& e, char separator) {
    switch (e.kind()) {
        case FitError::Kind::CountsDiffer:
            return "曲線の温度が " + Count(e.count) + " 個、電流が " + Count(e.needed) +
                   " 個で、数が合いません";
        case FitError::Kind::TooFewPoints:
            // No plural is needed in Japanese, so peak counts and point counts are bare numbers.
            if (e.peaks > 0)
                return "曲線の点が " + Count(e.count) + " 個しかありません。" +
                       std::to_string(e.peaks) + " 個のピークのフィットには " + Count(e.needed) +
                       " 点以上が必要です";
            return "曲線の点が " + Count(e.count) + " 個しかありません。フィットには " +
                   Count(e.needed) + " 点以上が必要です";
        case FitError::Kind::PointNotFinite:
            return "曲線の " + Count(e.index) + " 点目が有限の数ではありません";
        case FitError::Kind::TemperatureNotPositive:
            return Count(e.index) + " 点目の温度が 0 K 以下です。温度はケルビンで与えてください";
        case FitError::Kind::TemperatureNotRising:
            return Count(e.index) + " 点目で温度が上がっていません";
        case FitError::Kind::NoPositiveCurrent:
            return "曲線にフィットできる正の電流がなく、負の電流だけです。脱分極電流は先に符号を"
                   "反転してください (反転したのなら、反転せずに読んでください)";
        case FitError::Kind::CurrentsAllZero:
            return "曲線の電流がすべて 0 です。フィットするピークがありません";
        case FitError::Kind::HeatingRateInvalid:
            return "昇温速度は正の数 (K/min) で指定してください";
        case FitError::Kind::AreaInvalid:
            return "面積は正の数 (mm²) で指定してください";
        case FitError::Kind::PeakCountInvalid:
            return "ピーク数は 1 から " + Count(e.needed) + " までで指定してください";
        case FitError::Kind::StartsDoNotMatch:
            return "ピーク数 " + std::to_string(e.peaks) + " に対して開始値が " + Count(e.count) +
                   " 個あります";
        case FitError::Kind::StartWithoutTm:
            return "ピーク" + Count(e.index) + "の開始値 Tm がありません";
        case FitError::Kind::TooManyStarts:
            return "フィットできるピークは " + Count(e.needed) + " 個までです";
        case FitError::Kind::StartOutsideCurve:
            return "開始値の温度 " + ShortestText(e.value, separator) + " K が曲線の範囲 (" +
                   ShortestText(e.low, separator) + " から " + ShortestText(e.high, separator) +
                   " K) の外にあります";
        case FitError::Kind::StartEnergyOutsideRange:
            return "開始値のエネルギー " + ShortestText(e.value, separator) + " eV が " +
                   ShortestText(e.low, separator) + " から " + ShortestText(e.high, separator) +
                   " eV の範囲の外にあります";
        case FitError::Kind::EnergyRangeInvalid:
            return "エネルギーの範囲 " + ShortestText(e.low, separator) + " から " +
                   ShortestText(e.high, separator) + " eV は正のエネルギーの範囲ではありません";
        case FitError::Kind::FrequencyRangeInvalid:
            return "頻度因子の範囲 " + ShortestText(e.low, separator) + " から " +
                   ShortestText(e.high, separator) + " 1/s は正の頻度因子の範囲ではありません";
        case FitError::Kind::DistributionNeedsFirstOrder:
            return "エネルギー分布は 1 次のピークでだけフィットできます。次数を 1 次にしてください";
    }
    return "フィットを始められません";
}

// Builds one progress line per step, each ending with a reminder that Ctrl+C stops the fit. Starts
// reports which starting point is being tried out of how many, e.g. "start 2 of 8".
std::string FitProgressEnglish(const analysis::FitProgress& p) {
    using Step = analysis::FitProgress::Step;
    const std::string peaks = Counted(p.peaks, "peak");
    switch (p.step) {
        case Step::Starts:
            return "fitting " + peaks + ": start " + std::to_string(p.start) + " of " +
                   std::to_string(p.starts) + " (Ctrl+C stops)";
        case Step::Polish:
            return "fitting " + peaks + " to every point (Ctrl+C stops)";
        case Step::Errors:
            return "estimating the errors of " + peaks + " (Ctrl+C stops)";
    }
    // An unknown step yields an empty line.
    return {};
}

std::string FitCancelledEnglish() {
    return "The fit was stopped.";
}
std::string FitCancelledJapanese() {
    return "フィットを中止しました";
}

// Short reasons without a capital or full stop, because FitWarningEnglish places them after a
// colon inside a longer sentence.
std::string PeakFlagEnglish(PeakFlag flag) {
    switch (flag) {
        case PeakFlag::NegligibleHeight:
            return "negligible height";
        case PeakFlag::EnergyAtLowerBound:
            return "E at lower bound";
        case PeakFlag::EnergyAtUpperBound:
            return "E at upper bound";
        case PeakFlag::FrequencyAtLowerBound:
            return "V at lower bound";
        case PeakFlag::FrequencyAtUpperBound:
            return "V at upper bound";
        case PeakFlag::OrderAtUpperBound:
            return "b at upper bound";
        case PeakFlag::WidthAtLowerBound:
            return "σE at lower bound 0: one level";
        case PeakFlag::WidthAtUpperBound:
            return "σE at upper bound";
        case PeakFlag::MaximumOutsideData:
            return "maximum outside the data";
        case PeakFlag::FrequencyUnusual:
            return "V unusual for a trap";
        case PeakFlag::TwinOfNeighbour:
            return "twin of a neighbouring peak";
        case PeakFlag::EnergyUndetermined:
            return "E not determined by the data";
        case PeakFlag::ErrorsUnknown:
            return "errors unknown";
        case PeakFlag::ResidualStructure:
            return "the residuals show structure under it: its errors may be too small";
    }
    return "";
}

// Japanese reasons, also without a full stop, for embedding after a colon in FitWarningJapanese.
std::string PeakFlagJapanese(PeakFlag flag) {
    switch (flag) {
        case PeakFlag::NegligibleHeight:
            return "高さが無視できるほど小さい";
        case PeakFlag::EnergyAtLowerBound:
            return "E が範囲の下限";
        case PeakFlag::EnergyAtUpperBound:
            return "E が範囲の上限";
        case PeakFlag::FrequencyAtLowerBound:
            return "V が範囲の下限";
        case PeakFlag::FrequencyAtUpperBound:
            return "V が範囲の上限";
        case PeakFlag::OrderAtUpperBound:
            return "b が範囲の上限";
        case PeakFlag::WidthAtLowerBound:
            return "σE が下限の 0 (単一の準位)";
        case PeakFlag::WidthAtUpperBound:
            return "σE が範囲の上限";
        case PeakFlag::MaximumOutsideData:
            return "極大が測定範囲の外";
        case PeakFlag::FrequencyUnusual:
            return "V がトラップとして普通の範囲の外";
        case PeakFlag::TwinOfNeighbour:
            return "隣のピークと重なって区別できない";
        case PeakFlag::EnergyUndetermined:
            return "E が曲線から決まらない";
        case PeakFlag::ErrorsUnknown:
            return "誤差を求められない";
        case PeakFlag::ResidualStructure:
            return "残差に構造があり、誤差が小さすぎるおそれがある";
    }
    return "";
}

// onCurves is empty when no curves are named; otherwise it is " (on a.csv and b.csv)", inserted
// before the full stop.
std::string FitWarningEnglish(const FitWarning& w, const std::vector<std::string>& curveNames) {
    const std::string curves = CurvesEnglish(w, curveNames);
    const std::string onCurves = curves.empty() ? "" : " (on " + curves + ")";
    switch (w.kind) {
        case FitWarning::Kind::PeakDropped:
            return "A peak at " + KelvinEnglish(w.Tm_K) +
                   " K was left out: " + PeakFlagEnglish(w.flag) + onCurves + ".";
        case FitWarning::Kind::PeakFlagged:
            return "Peak " + std::to_string(w.peak) + " (" + KelvinEnglish(w.Tm_K) +
                   " K) is doubtful: " + PeakFlagEnglish(w.flag) + onCurves + ".";
        case FitWarning::Kind::FewerPeaksThanAsked:
            // The verb agrees with `asked`: 1 gives "1 peak was asked for", 3 gives "3 peaks were
            // asked for". `found` is a bare number.
            return Counted(w.asked, "peak") + (w.asked == 1 ? " was" : " were") +
                   " asked for; the curve supports " + std::to_string(w.found) + ".";
        case FitWarning::Kind::NoPeakFound:
            return "No peak stands out of the background and the noise.";
        case FitWarning::Kind::NothingSound:
            return "No peak that means something fits the curve: every one tried was a trace, "
                   "stopped at a bound or had its maximum outside the data.";
        case FitWarning::Kind::SomeErrorsUnknown:
            return "The curve does not determine some of the parameters; their errors are shown "
                   "as unknown.";
        case FitWarning::Kind::NotConverged:
            return "The fit did not converge; the values are those after its last iteration.";
        case FitWarning::Kind::ResultAtBounds:
            return "Every peak ended at a bound of its range: the result means nothing.";
        case FitWarning::Kind::ModelDoesNotDescribe:
            // The object of the sentence is the named curves if there are any. Otherwise it is
            // "the curves" or "the curve", depending on how many names the caller passed.
            return "The peaks found do not describe " +
                   (!curves.empty()         ? curves
                    : curveNames.size() > 1 ? "the curves"
                                            : "the curve") +
                   " (R² = " + Figure(w.r_squared, "", "undefined") +
                   ", FOM = " + Figure(w.fom_percent, " %", "undefined") +
                   "): check the energy and frequency ranges, the heating rate, and the unit "
                   "of the temperatures.";
        case FitWarning::Kind::Overflow:
            // Here the curves follow the peak number after " on ", instead of as the parenthetical
            // onCurves.
            return "Peak " + std::to_string(w.peak) + (curves.empty() ? "" : " on " + curves) +
                   ": its trap density N or current is beyond the largest number the program "
                   "holds (about 1.8e308): check the unit of the currents and the area.";
        case FitWarning::Kind::ResidualStructure:
            return "The residuals show structure far beyond the noise near " +
                   KelvinEnglish(w.Tm_K) +
                   " K: the fit may not have reached its best optimum, or a peak is missing; "
                   "the errors of the peaks there may be too small.";
    }
    // An unlisted kind yields an empty string.
    return "";
}

// Tm and the figures take the window's separator, and the Japanese curve names come in corner
// brackets.
std::string FitWarningJapanese(const FitWarning& w, const std::vector<std::string>& curveNames,
                               char separator) {
    const std::string curves = CurvesJapanese(w, curveNames);
    const std::string onCurves = curves.empty() ? "" : " (" + curves + ")";
    switch (w.kind) {
        case FitWarning::Kind::PeakDropped:
            return KelvinJapanese(w.Tm_K, separator) +
                   " K のピークを除きました: " + PeakFlagJapanese(w.flag) + onCurves;
        case FitWarning::Kind::PeakFlagged:
            return "ピーク" + std::to_string(w.peak) + " (" + KelvinJapanese(w.Tm_K, separator) +
                   " K) は疑わしい値です: " + PeakFlagJapanese(w.flag) + onCurves;
        case FitWarning::Kind::FewerPeaksThanAsked:
            return "ピーク数 " + std::to_string(w.asked) + " に対して、曲線が支えるピークは " +
                   std::to_string(w.found) + " 個です";
        case FitWarning::Kind::NoPeakFound:
            return "バックグラウンドと雑音を超えるピークがありません";
        case FitWarning::Kind::NothingSound:
            return "意味のあるピークをフィットできませんでした。試したピークはどれも小さすぎるか、"
                   "範囲の端で止まるか、極大が測定範囲の外にありました";
        case FitWarning::Kind::SomeErrorsUnknown:
            return "曲線から決まらないパラメータがあり、その誤差は「?」で示します";
        case FitWarning::Kind::NotConverged:
            return "フィットが収束しませんでした。値は最後の反復のもので、確かではありません";
        case FitWarning::Kind::ResultAtBounds:
            return "すべてのピークが範囲の端で止まりました。結果に意味はありません";
        case FitWarning::Kind::ModelDoesNotDescribe:
            // With no named curves the object is simply 曲線; Japanese does not mark whether one or
            // several are meant.
            return "見つかったピークでは" + (curves.empty() ? std::string("曲線") : curves) +
                   "を表せません (R² = " + Figure(w.r_squared, "", "求められない", separator) +
                   "、FOM = " + Figure(w.fom_percent, " %", "求められない", separator) +
                   ")。エネルギーと頻度因子の範囲、昇温速度、温度の単位を確かめてください";
        case FitWarning::Kind::Overflow:
            // The limit's decimal mark is built from `separator`, so with ',' it reads 1,8e308
            // like the window's numbers. Named curves come first, joined to the peak by の.
            return (curves.empty() ? std::string() : curves + "の") + "ピーク" +
                   std::to_string(w.peak) + "のトラップ密度 N か電流が扱える最大の数 (約 1" +
                   std::string(1, separator) +
                   "8e308) "
                   "を超えました。電流の単位と面積を"
                   "確かめてください";
        case FitWarning::Kind::ResidualStructure:
            return KelvinJapanese(w.Tm_K, separator) +
                   " K 付近の残差に雑音を大きく超える構造があります。最適解に達していないか、"
                   "ピークが足りないおそれがあり、その付近のピークの誤差は小さすぎるかもしれません";
    }
    // An unlisted kind yields an empty string.
    return "";
}

}  // namespace tsc
