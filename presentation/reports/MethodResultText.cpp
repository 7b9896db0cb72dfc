/*
 * Builds the short Japanese summaries the window shows for the heating-rate, initial-rise and
 * peak-shape methods. Each public function joins lines from the small helpers above it. The
 * helpers pass every number through the shared formatters with the caller's decimal separator and
 * turn a NaN or infinite value into the kUnknown text. Nothing is kept between calls, so the
 * functions can be called in any order.
 */
#include "presentation/reports/MethodResultText.h"

#include <cmath>

#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

namespace {

constexpr const char* kUnknown = "不明";

// Used for differences of temperatures as well as for temperatures, always to one decimal place.
std::string Kelvin(double T, char separator) {
    return std::isfinite(T) ? FixedText(T, 1, separator) + " K" : kUnknown;
}

// A cut such as 0.15 as "15 %": to a tenth of a per cent, no trailing zeros.
std::string Percent(double fraction, char separator) {
    // Example: 0.15 gives 1000 × 0.15 = 150, rounded 150, divided by 10 gives 15. 0.1234 gives
    // 123.4, rounded 123, which gives 12.3.
    return NumberToText(std::round(1000 * fraction) / 10, separator) + " %";
}

std::string Energy(double E, double error, char separator) {
    if (!std::isfinite(E))
        return kUnknown;
    return ValueWithError(E, error, ErrorTextStyle::Window, separator) + " eV";
}

// An energy from the peak's shape, which has no error of its own.
std::string ShapeEnergy(double E, char separator) {
    return std::isfinite(E) ? SignificantText(E, 3, separator) + " eV" : kUnknown;
}

// A value of the heating-rate line: with its error where the points give one.
std::string LineValue(double value, double error, const char* unit, char separator) {
    if (!std::isfinite(value))
        return kUnknown;
    // A non-finite error falls back to four significant figures instead of a ± pair, so a line
    // through two points still shows E and V.
    const std::string text = std::isfinite(error)
                                 ? ValueWithError(value, error, ErrorTextStyle::Window, separator)
                                 : SignificantText(value, 4, separator);
    return text + " " + unit;
}

std::string Plain(double value, int digits, char separator) {
    return std::isfinite(value) ? SignificantText(value, digits, separator) : kUnknown;
}

}  // namespace

std::string HeatingRateTextJapanese(const analysis::HeatingRateResult& result, char separator) {
    std::string rates;
    for (std::size_t c = 0; c < result.heatingRates_K_per_min.size(); ++c)
        rates += (c == 0 ? "" : " / ") + NumberToText(result.heatingRates_K_per_min[c], separator);
    std::string text;
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const analysis::HeatingRatePeak& peak = result.peaks[k];
        if (k > 0)
            text += "\n";
        text += "ピーク " + std::to_string(k + 1) +
                ": E = " + LineValue(peak.E_eV, peak.E_eV_stderr, "eV", separator) +
                "　V = " + LineValue(peak.V_per_s, peak.V_per_s_stderr, "1/s", separator);
        // The note depends on E's error alone; V's error is not checked here.
        if (!std::isfinite(peak.E_eV_stderr))
            text += " (点が 2 つだけのため誤差は分かりません)";
        std::string maxima;
        for (std::size_t c = 0; c < peak.Tm_K.size(); ++c)
            maxima += (c == 0 ? "" : " / ") + FixedText(peak.Tm_K[c], 1, separator);
        // Rates and maxima are both listed in curve order, so the n-th Tm belongs to the n-th
        // rate.
        text += "\nB " + rates + " K/min で Tm " + maxima + " K";
    }
    return text;
}

std::string InitialRiseTextJapanese(const analysis::InitialRiseResult& result, double upTo,
                                    char separator) {
    std::string text = "E = " + Energy(result.E_eV, result.E_eV_stderr, separator) + "\n";
    text += "範囲 " + Kelvin(result.T_from_K, separator) + " – " +
            Kelvin(result.T_to_K, separator) + " (極大の " + Percent(upTo, separator) + " まで)、" +
            std::to_string(result.points) + " 点\n";
    text += "ピーク Tm " + Kelvin(result.Tm_K, separator) + "、Im " +
            SignificantText(result.Im, 4, separator);
    if (!result.cuts.empty()) {
        text += "\n上限ごとの E:";
        // Each cut unbroken where the window wraps the line (no-break spaces).
        const std::string nbsp = "\u00a0";
        for (const analysis::InitialRiseCut& cut : result.cuts) {
            std::string entry = Percent(cut.upTo, separator) + " " +
                                Energy(cut.E_eV, cut.E_eV_stderr, separator) + " (" +
                                std::to_string(cut.points) + " 点)";
            // In UTF-8 the no-break space is two bytes, longer than the single space it replaces.
            // The search therefore restarts past the inserted bytes, so it neither finds them
            // again nor skips a following space. Entries are joined by the ideographic space,
            // which is not ' ', so the window can break a line only between cuts.
            for (std::size_t at = entry.find(' '); at != std::string::npos;
                 at = entry.find(' ', at + nbsp.size()))
                entry.replace(at, 1, nbsp);
            text += "　" + entry;
        }
    }
    return text;
}

std::string PeakShapeTextJapanese(const analysis::PeakShapeResult& result, char separator) {
    // The widths come straight from the temperatures. A missing T1, T2 or Tm makes the difference
    // non-finite, so Kelvin prints the unknown text. Example: Tm 350, T1 335, T2 360 give τ 15, δ
    // 10 and ω 25.
    const double tau = result.Tm_K - result.T1_K;
    const double delta = result.T2_K - result.Tm_K;
    const double omega = result.T2_K - result.T1_K;
    std::string text = "Tm " + Kelvin(result.Tm_K, separator) + "、Im " +
                       SignificantText(result.Im, 4, separator) + "\n";
    text += "T1 " + Kelvin(result.T1_K, separator) + "、T2 " + Kelvin(result.T2_K, separator) +
            " (τ " + Kelvin(tau, separator) + "、δ " + Kelvin(delta, separator) + "、ω " +
            Kelvin(omega, separator) + ")\n";
    text += "E: τ から " + ShapeEnergy(result.E_tau_eV, separator) + "、δ から " +
            ShapeEnergy(result.E_delta_eV, separator) + "、ω から " +
            ShapeEnergy(result.E_omega_eV, separator) + "\n";
    text += "μg " + Plain(result.mu_g, 3, separator) + "、次数 b " + Plain(result.b, 3, separator);
    return text;
}

}  // namespace tsc
