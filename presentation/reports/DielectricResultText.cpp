/*
 * Writes the dielectric analyses' results as Japanese text for the window, using the window's
 * decimal separator. Values with errors use ValueWithError's Window style. Temperatures are fixed
 * to one decimal. Other figures use SignificantText or NumberToText. Any value that is not finite
 * is replaced by kUnknown. The permittivity text derives τ, the matching frequency or the matching
 * temperature from the Debye relaxation's parameters.
 */
#include "presentation/reports/DielectricResultText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/PhysicalConstants.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

namespace {

constexpr const char* kUnknown = "不明";

// One decimal: 331.237 becomes "331.2 K".
std::string Kelvin(double T, char separator) {
    return std::isfinite(T) ? FixedText(T, 1, separator) + " K" : kUnknown;
}

// The unit follows the whole value-and-error text. A held value, with an error of 0, shows the
// value alone.
std::string WithError(double value, double error, const char* unit, char separator) {
    if (!std::isfinite(value))
        return kUnknown;
    return ValueWithError(value, error, ErrorTextStyle::Window, separator) + unit;
}

std::string Plain(double value, int digits, const char* unit, char separator) {
    return std::isfinite(value) ? SignificantText(value, digits, separator) + unit : kUnknown;
}

}  // namespace

std::string PolarizationTextJapanese(const analysis::PolarizationResult& result,
                                     const analysis::PolarizationSettings& settings,
                                     char separator) {
    std::string text =
        "分極量 Q = " + WithError(result.charge_C, result.charge_C_stderr, " C", separator) + "\n";
    text += "分極 P0 = Q/S = " +
            WithError(result.polarization_C_per_m2, result.polarization_C_per_m2_stderr, " C/m2",
                      separator) +
            "\n";
    // The Δε line needs both U and D. Without them, a sentence asking for both is written instead.
    if (settings.voltage_V && settings.thickness_mm)
        text +=
            "緩和強度 Δε = P0·D/(ε0·U) = " +
            WithError(result.relaxationStrength, result.relaxationStrength_stderr, "", separator) +
            " (U " + NumberToText(*settings.voltage_V, separator) + " V、D " +
            NumberToText(*settings.thickness_mm, separator) + " mm、飽和まで分極として)\n";
    else
        text += "緩和強度 Δε: 分極電圧 U と試料の厚さ D の両方を入れると求まります\n";
    // An empty curve passes NAN, so Kelvin writes kUnknown, and front() and back() are never
    // called on an empty vector.
    const bool empty = result.T_K.empty();
    text += "積分 " + Kelvin(empty ? NAN : result.T_K.front(), separator) + " – " +
            Kelvin(empty ? NAN : result.T_K.back(), separator) + " (B " +
            NumberToText(settings.heatingRate_K_per_min, separator) + " K/min、S " +
            NumberToText(settings.area_mm2, separator) + " mm2)";
    return text;
}

std::string BucciTextJapanese(const analysis::BucciResult& result,
                              const analysis::BucciSettings& settings, char separator) {
    std::string text = "E = " + WithError(result.E_eV, result.E_eV_stderr, " eV", separator) + "\n";
    text += "τ0 = " + WithError(result.tau0_s, result.tau0_s_stderr, " s", separator);
    if (std::isfinite(result.tau0_errorFactor))
        text += " (×/÷ " + SignificantText(result.tau0_errorFactor, 3, separator) + ")";
    // The range counts as chosen from the curve only when neither bound was given. A single given
    // bound counts as entered.
    const bool chosen = !settings.from_K && !settings.to_K;
    text += "\n範囲 " + Kelvin(result.T_from_K, separator) + " – " +
            Kelvin(result.T_to_K, separator) + "、" + std::to_string(result.pointsInRange) +
            " 点 (" + (chosen ? "曲線から自動で選んだ範囲" : "入力した範囲") + ")\n";
    text += "直線の換算 χ² " + Plain(result.reducedChiSquared, 3, "", separator) +
            " (曲線の雑音に対して)";
    return text;
}

std::string PermittivityTextJapanese(const analysis::DebyeRelaxation& relaxation,
                                     const std::vector<analysis::PermittivityPoint>& points,
                                     bool againstFrequency, char separator) {
    std::string text = "ε' は低周波側 ε∞ + Δε = " +
                       NumberToText(relaxation.epsInf + relaxation.strength, separator) +
                       " から高周波側 ε∞ = " + NumberToText(relaxation.epsInf, separator) + " へ\n";
    // For empty points this is end(), which the check before the ε'' line relies on.
    const auto highest =
        std::max_element(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return a.epsImag < b.epsImag; });
    if (againstFrequency && !points.empty()) {
        const double T = points.front().T_K;
        // All points share one temperature when plotted against frequency, so the first point's T
        // is used in ln τ = ln τ0 + E/kT. The frequency where ωτ = 1 is 1/(2πτ): τ = 1e-3 s gives
        // about 159.2 Hz.
        const double lnTau = std::log(relaxation.tau0_s) + relaxation.E_eV / (kBoltzmann_eV * T);
        text += "τ(" + Kelvin(T, separator) + ") = " + Plain(std::exp(lnTau), 4, " s", separator) +
                "、ωτ = 1 となる周波数 " +
                Plain(std::exp(-lnTau) / (2 * std::numbers::pi), 4, " Hz", separator) + "\n";
    } else if (!points.empty()) {
        const double f = points.front().f_Hz;
        // At a fixed f, ωτ0·exp(E/kT) = 1 gives T = E/(k·(−ln ωτ0)). This has a solution only when
        // ωτ0 < 1: with E = 1 eV and ln ωτ0 = −20, T ≈ 580.2 K.
        const double lnOmegaTau0 = std::log(2 * std::numbers::pi * f * relaxation.tau0_s);
        text +=
            "ωτ = 1 となる温度 " +
            (lnOmegaTau0 < 0 ? Kelvin(relaxation.E_eV / (kBoltzmann_eV * -lnOmegaTau0), separator)
                             : std::string("なし (ωτ0 ≥ 1)")) +
            " (f " + NumberToText(f, separator) + " Hz)\n";
    }
    // The peak's position is given as a frequency or a temperature, matching the plot's axis.
    if (highest != points.end())
        text += "表示した範囲の ε'' の最大 " + Plain(highest->epsImag, 4, "", separator) + " (" +
                (againstFrequency ? Plain(highest->f_Hz, 4, " Hz", separator)
                                  : Kelvin(highest->T_K, separator)) +
                ")";
    return text;
}

}  // namespace tsc
