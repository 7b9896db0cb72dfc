/*
 * Writes three single-curve method results, the heating-rate method, initial rise and peak shape,
 * as readable tables and as JSON; the heating-rate method also gets a CSV of its points. Local
 * helpers quote JSON strings, list warnings, write one JSON field per line and print "?" for
 * numbers that are not finite. Tables show "?" where a value is missing, while the JSON hands the
 * same values to JsonNumber as they are, except V for falling maxima, which is replaced by NaN.
 */
#include "presentation/reports/MethodReports.h"

#include <cmath>
#include <limits>

#include "presentation/messages/EnglishCount.h"
#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

using namespace analysis;

namespace {

// Only the warning sentences need escaping: they hold no control characters.
std::string JsonString(const std::string& text) {
    // Escapes only the double quote and the backslash and copies every other byte as it is, so a"b
    // becomes "a\"b".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Accepts any warning type that WarningSentence takes and puts all sentences on one line,
// separated by ", ".
template <typename Warning>
std::string JsonWarnings(const std::vector<Warning>& warnings) {
    std::string text = "[";
    for (std::size_t i = 0; i < warnings.size(); ++i)
        text += (i == 0 ? "" : ", ") + JsonString(WarningSentence(warnings[i]));
    return text + "]";
}

// An empty list gives "", so a report without warnings gets no trailing blank line; otherwise a
// blank line comes before the first warning.
template <typename Warning>
std::string WarningLines(const std::vector<Warning>& warnings) {
    std::string text;
    for (const Warning& warning : warnings)
        text += "Warning: " + WarningSentence(warning) + "\n";
    return text.empty() ? text : "\n" + text;
}

// Writes the values separated by ", ", each through JsonNumber; an empty vector gives "[]".
std::string JsonArray(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + JsonNumber(values[i]);
    return text + "]";
}

// Writes each field on its own line, indented two spaces. Only the final field of an object may
// pass last = true, which drops the comma so the object closes correctly.
std::string Field(const char* key, const std::string& value, bool last = false) {
    return std::string("  \"") + key + "\": " + value + (last ? "\n" : ",\n");
}

std::string Kelvin(double T) {
    return std::isfinite(T) ? SignificantDigits(T, 6) : "?";
}

// The fraction is scaled to a percentage: 0.25 prints 25 to 3 significant digits, followed by "
// %".
std::string Percent(double fraction) {
    return SignificantDigits(100 * fraction, 3) + " %";
}

// A line of falling maxima (E ≤ 0, which its warning names) has no frequency
// factor: its V = E/k·exp(−c) would print as -0 with no error, like a fixed value.
bool VMeansSomething(const HeatingRatePeak& peak) {
    return peak.E_eV > 0;
}

// Curves beyond the names given fall back to a number counted from 1, so curve index 2 with no
// names becomes "curve 3".
std::string CurveName(const std::vector<std::string>& names, std::size_t curve) {
    return curve < names.size() ? names[curve] : "curve " + std::to_string(curve + 1);
}

}  // namespace

// The first table has one row per heating rate and one Tm column per peak; each peak's Tm_K is
// read at the curve index, so it needs an entry per rate. The second table gives each peak's E, V
// and V's error factor.
std::string HeatingRateReportTable(const HeatingRateResult& result,
                                   const std::vector<std::string>& curveNames) {
    std::string text =
        "Heating-rate method over " +
        Counted(static_cast<long long>(result.heatingRates_K_per_min.size()), "curve") +
        ": ln(Tm²/β) against 1/kTm, slope E, intercept ln(E/kV).\n\n";
    std::vector<std::vector<std::string>> curves = {{"Curve", "β [K/min]"}};
    for (std::size_t k = 0; k < result.peaks.size(); ++k)
        curves[0].push_back("Tm " + std::to_string(k + 1) + " [K]");
    for (std::size_t c = 0; c < result.heatingRates_K_per_min.size(); ++c) {
        curves.push_back(
            {CurveName(curveNames, c), SignificantDigits(result.heatingRates_K_per_min[c], 6)});
        // A maximum that is not finite prints "?".
        for (const HeatingRatePeak& peak : result.peaks)
            curves.back().push_back(Kelvin(peak.Tm_K[c]));
    }
    text += TextTable(curves) + "\n";

    std::vector<std::vector<std::string>> peaks = {{"Peak", "E [eV]", "V [1/s]", "V within"}};
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const HeatingRatePeak& peak = result.peaks[k];
        // For falling maxima both V and its factor print "?"; the factor also prints "?" when it
        // is not finite.
        const bool meaningful = VMeansSomething(peak);
        peaks.push_back({std::to_string(k + 1),
                         tsc::ValueWithError(peak.E_eV, peak.E_eV_stderr, ErrorTextStyle::Report),
                         meaningful ? tsc::ValueWithError(peak.V_per_s, peak.V_per_s_stderr,
                                                          ErrorTextStyle::Report)
                                    : "?",
                         meaningful && std::isfinite(peak.V_error_factor)
                             ? "×/÷ " + SignificantDigits(peak.V_error_factor, 3)
                             : "?"});
    }
    return text + TextTable(peaks) + WarningLines(result.warnings);
}

// For peaks with E ≤ 0, NaN goes to JsonNumber in place of V, its error and its factor; Tm and E
// are written as they are.
std::string HeatingRateReportJson(const HeatingRateResult& result) {
    std::string text = "{\n" +
                       Field("heating_rates_K_per_min", JsonArray(result.heatingRates_K_per_min)) +
                       "  \"peaks\": [";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const HeatingRatePeak& peak = result.peaks[k];
        text += std::string(k == 0 ? "\n" : ",\n") + "    {\"Tm_K\": " + JsonArray(peak.Tm_K) +
                ", \"E_eV\": " + JsonNumber(peak.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(peak.E_eV_stderr) +
                ", \"V_per_s\": " + JsonNumber(VMeansSomething(peak) ? peak.V_per_s : nan) +
                ", \"V_per_s_stderr\": " +
                JsonNumber(VMeansSomething(peak) ? peak.V_per_s_stderr : nan) +
                ", \"V_error_factor\": " +
                JsonNumber(VMeansSomething(peak) ? peak.V_error_factor : nan) + "}";
    }
    text += result.peaks.empty() ? "],\n" : "\n  ],\n";
    return text + Field("warnings", JsonWarnings(result.warnings), true) + "}\n";
}

// One row per peak and curve, all curves of peak 1 first. The curve count comes from each peak's
// Tm_K, and the rates, x_per_eV and y are read at the same index.
std::string HeatingRateReportCsv(const HeatingRateResult& result,
                                 const std::vector<std::string>& curveNames) {
    std::string text =
        "peak,curve,heating_rate_K_per_min,Tm_K,inverse_kTm_per_eV,ln_Tm2_over_beta\n";
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const HeatingRatePeak& peak = result.peaks[k];
        for (std::size_t c = 0; c < peak.Tm_K.size(); ++c) {
            std::string name = CurveName(curveNames, c);
            // A file name with a comma or a quote is one CSV field all the same.
            if (name.find_first_of(",\"\n") != std::string::npos) {
                std::string quoted = "\"";
                for (const char ch : name)
                    quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                name = quoted + "\"";
            }
            text += std::to_string(k + 1) + "," + name + "," +
                    CsvNumber(result.heatingRates_K_per_min[c]) + "," + CsvNumber(peak.Tm_K[c]) +
                    "," + CsvNumber(peak.x_per_eV[c]) + "," + CsvNumber(peak.y[c]) + "\n";
        }
    }
    return text;
}

// upTo is a fraction of Im; the heading shows it as a percentage through Percent.
std::string InitialRiseReportTable(const InitialRiseResult& result, double upTo) {
    std::string text = "Initial rise of the peak at Tm = " + Kelvin(result.Tm_K) +
                       " K (Im = " + SignificantDigits(result.Im, 6) + "), up to " + Percent(upTo) +
                       " of Im.\n\n";
    // E prints "?" when it is not finite, for example when too few points rose above the cut.
    text += "E [eV]: " +
            (std::isfinite(result.E_eV)
                 ? tsc::ValueWithError(result.E_eV, result.E_eV_stderr, ErrorTextStyle::Report)
                 : "?") +
            "\n";
    text += "Range:  " + Kelvin(result.T_from_K) + " K to " + Kelvin(result.T_to_K) + " K, " +
            Counted(static_cast<long long>(result.points), "point") + "\n\n";
    // One row per cut, its level shown as a percentage of Im (upTo times 100), with its own E and
    // point count.
    std::vector<std::vector<std::string>> cuts = {{"Cut [% of Im]", "E [eV]", "Points"}};
    for (const InitialRiseCut& cut : result.cuts)
        cuts.push_back({SignificantDigits(100 * cut.upTo, 3),
                        std::isfinite(cut.E_eV)
                            ? tsc::ValueWithError(cut.E_eV, cut.E_eV_stderr, ErrorTextStyle::Report)
                            : "?",
                        std::to_string(cut.points)});
    return text + TextTable(cuts) + WarningLines(result.warnings);
}

// The cuts array is built first with its own four-space indentation, then placed as one field. All
// numbers, finite or not, go to JsonNumber as they are.
std::string InitialRiseReportJson(const InitialRiseResult& result, double upTo) {
    std::string cuts = "[";
    for (std::size_t i = 0; i < result.cuts.size(); ++i) {
        const InitialRiseCut& cut = result.cuts[i];
        cuts += std::string(i == 0 ? "\n" : ",\n") + "    {\"up_to\": " + JsonNumber(cut.upTo) +
                ", \"E_eV\": " + JsonNumber(cut.E_eV) +
                ", \"E_eV_stderr\": " + JsonNumber(cut.E_eV_stderr) +
                ", \"points\": " + std::to_string(cut.points) + "}";
    }
    cuts += result.cuts.empty() ? "]" : "\n  ]";
    return "{\n" + Field("Tm_K", JsonNumber(result.Tm_K)) + Field("Im", JsonNumber(result.Im)) +
           Field("E_eV", JsonNumber(result.E_eV)) +
           Field("E_eV_stderr", JsonNumber(result.E_eV_stderr)) +
           Field("T_from_K", JsonNumber(result.T_from_K)) +
           Field("T_to_K", JsonNumber(result.T_to_K)) +
           Field("points", std::to_string(result.points)) + Field("up_to", JsonNumber(upTo)) +
           Field("cuts", cuts) + Field("warnings", JsonWarnings(result.warnings), true) + "}\n";
}

std::string PeakShapeReportTable(const PeakShapeResult& result) {
    std::string text = "Peak shape of the peak at Tm = " + Kelvin(result.Tm_K) +
                       " K (Im = " + SignificantDigits(result.Im, 6) + ").\n\n";
    // Gives a width to 4 significant digits with " K", or "?" when either temperature was not
    // found and the difference is not finite.
    const auto width = [](double value) {
        return std::isfinite(value) ? SignificantDigits(value, 4) + " K" : std::string("?");
    };
    // τ = Tm − T1, δ = T2 − Tm and ω = T2 − T1; with Tm 400, T1 380 and T2 415 these are 20, 15
    // and 35 K. The μg row has a third cell for the reference values.
    std::vector<std::vector<std::string>> rows = {
        {"T1, T2 [K]:", Kelvin(result.T1_K) + ", " + Kelvin(result.T2_K)},
        {"τ, δ, ω:", width(result.Tm_K - result.T1_K) + ", " + width(result.T2_K - result.Tm_K) +
                         ", " + width(result.T2_K - result.T1_K)},
        {"μg:", std::isfinite(result.mu_g) ? SignificantDigits(result.mu_g, 4) : "?",
         "(first order ≈ 0.42, second ≈ 0.52)"},
        {"b:", std::isfinite(result.b) ? SignificantDigits(result.b, 3) : "?"},
        {"E from τ [eV]:",
         std::isfinite(result.E_tau_eV) ? SignificantDigits(result.E_tau_eV, 4) : "?"},
        {"E from δ [eV]:",
         std::isfinite(result.E_delta_eV) ? SignificantDigits(result.E_delta_eV, 4) : "?"},
        {"E from ω [eV]:",
         std::isfinite(result.E_omega_eV) ? SignificantDigits(result.E_omega_eV, 4) : "?"}};
    return text + TextTable(rows) + WarningLines(result.warnings);
}

// Keys come in a fixed order, and every number is passed to JsonNumber as it is, finite or not;
// warnings close the object.
std::string PeakShapeReportJson(const PeakShapeResult& result) {
    return "{\n" + Field("Tm_K", JsonNumber(result.Tm_K)) + Field("Im", JsonNumber(result.Im)) +
           Field("T1_K", JsonNumber(result.T1_K)) + Field("T2_K", JsonNumber(result.T2_K)) +
           Field("E_tau_eV", JsonNumber(result.E_tau_eV)) +
           Field("E_delta_eV", JsonNumber(result.E_delta_eV)) +
           Field("E_omega_eV", JsonNumber(result.E_omega_eV)) +
           Field("mu_g", JsonNumber(result.mu_g)) + Field("b", JsonNumber(result.b)) +
           Field("warnings", JsonWarnings(result.warnings), true) + "}\n";
}

}  // namespace tsc
