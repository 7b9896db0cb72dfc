/*
 * Builds tscsim-cli's output for the polarization and Bucci analyses in three forms. The table
 * form gives header sentences, then TextTable rows whose values go through ValueWithError's Report
 * style, then warning lines. The JSON form joins Field lines in a fixed key order, with JsonNumber
 * writing null where a value is not finite. The CSV form writes one line per point with CsvNumber.
 */
#include "presentation/reports/DepolarizationReports.h"

#include <cmath>

#include "core/PhysicalConstants.h"
#include "presentation/messages/DepolarizationMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"
#include "presentation/reports/ReportText.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

using namespace analysis;

namespace {

// Writes one member of a top-level JSON object, indented two spaces, with the key written as
// given. Only the final member passes last = true, so the object ends without the trailing comma
// that JSON forbids.
std::string Field(const char* key, const std::string& value, bool last = false) {
    return std::string("  \"") + key + "\": " + value + (last ? "\n" : ",\n");
}

// Each warning becomes its English sentence through the WarningSentence overload for its type, and
// the sentences are joined by JsonStrings.
template <typename Warning>
std::string JsonWarnings(const std::vector<Warning>& warnings) {
    std::vector<std::string> sentences;
    for (const Warning& warning : warnings)
        sentences.push_back(WarningSentence(warning));
    return JsonStrings(sentences);
}

template <typename Warning>
std::string WarningLines(const std::vector<Warning>& warnings) {
    std::string text;
    for (const Warning& warning : warnings)
        text += "Warning: " + WarningSentence(warning) + "\n";
    // With no warnings nothing is added, not even a blank line. Otherwise a leading newline keeps
    // the warnings apart from the table.
    return text.empty() ? text : "\n" + text;
}

// A value that is not finite prints as "?". A finite value still goes through ValueWithError,
// where an error of 0 adds " (fixed)" and an error that is not finite adds " ± ?".
std::string WithError(double value, double error) {
    return std::isfinite(value) ? ValueWithError(value, error, ErrorTextStyle::Report) : "?";
}

std::string Kelvin(double T) {
    return std::isfinite(T) ? SignificantDigits(T, 6) : "?";
}

}  // namespace

std::string PolarizationReportTable(const PolarizationResult& result,
                                    const PolarizationSettings& settings) {
    // The range is taken from the first and last temperatures of the result, each to 6 significant
    // digits.
    std::string text = "Depolarized charge over " + Kelvin(result.T_K.front()) + " K to " +
                       Kelvin(result.T_K.back()) + " K at " +
                       SignificantDigits(settings.heatingRate_K_per_min, 6) + " K/min, area " +
                       SignificantDigits(settings.area_mm2, 6) + " mm²";
    // Voltage and thickness are both optional, and the poling clause appears only when both are
    // set.
    if (settings.voltage_V && settings.thickness_mm)
        text += ", poled at " + SignificantDigits(*settings.voltage_V, 6) + " V across " +
                SignificantDigits(*settings.thickness_mm, 6) + " mm";
    text += ".\n\n";
    // Without a finite relaxation strength, its row tells the user which options supply it instead
    // of printing a number.
    std::vector<std::vector<std::string>> rows = {
        {"Charge Q [C]:", WithError(result.charge_C, result.charge_C_stderr)},
        {"Polarization P0 [C/m²]:",
         WithError(result.polarization_C_per_m2, result.polarization_C_per_m2_stderr)},
        {"Relaxation strength Δε:",
         std::isfinite(result.relaxationStrength)
             ? WithError(result.relaxationStrength, result.relaxationStrength_stderr)
             : "(give --voltage and --thickness)"}};
    return text + TextTable(rows) + WarningLines(result.warnings);
}

std::string PolarizationReportJson(const PolarizationResult& result) {
    return "{\n" + Field("charge_C", JsonNumber(result.charge_C)) +
           Field("charge_C_stderr", JsonNumber(result.charge_C_stderr)) +
           Field("polarization_C_per_m2", JsonNumber(result.polarization_C_per_m2)) +
           Field("polarization_C_per_m2_stderr", JsonNumber(result.polarization_C_per_m2_stderr)) +
           Field("relaxation_strength", JsonNumber(result.relaxationStrength)) +
           Field("relaxation_strength_stderr", JsonNumber(result.relaxationStrength_stderr)) +
           Field("noise_A", JsonNumber(result.noise_A)) +
           Field("warnings", JsonWarnings(result.warnings), true) + "}\n";
}

std::string PolarizationReportCsv(const PolarizationResult& result) {
    std::string text = "T_K,I_A,P_C_per_m2\n";
    // I_A and residual_C_per_m2 are read at T_K's indices, so each must have at least T_K's
    // length. The P column is written from residual_C_per_m2.
    for (std::size_t i = 0; i < result.T_K.size(); ++i)
        text += CsvNumber(result.T_K[i]) + "," + CsvNumber(result.I_A[i]) + "," +
                CsvNumber(result.residual_C_per_m2[i]) + "\n";
    return text;
}

std::string BucciReportTable(const BucciResult& result) {
    std::string text =
        "Bucci plot: ln τ against 1/kT, τ = P(T)/J(T); the line ln τ = ln τ0 + E/kT "
        "fitted from " +
        Kelvin(result.T_from_K) + " K to " + Kelvin(result.T_to_K) + " K (" +
        std::to_string(result.pointsInRange) + " points).\n\n";
    std::vector<std::vector<std::string>> rows = {
        {"E [eV]:", WithError(result.E_eV, result.E_eV_stderr)},
        {"τ0 [s]:", WithError(result.tau0_s, result.tau0_s_stderr),
         std::isfinite(result.tau0_errorFactor)
             ? "(within ×/÷ " + SignificantDigits(result.tau0_errorFactor, 3) + ")"
             : ""},
        {"Reduced χ²:", SignificantDigits(result.reducedChiSquared, 3),
         "(of the line against the curve's noise)"}};
    return text + TextTable(rows) + WarningLines(result.warnings);
}

std::string BucciReportJson(const BucciResult& result) {
    std::string points = "[";
    // The first pair opens with "[" and each later pair with ", [", which gives a comma-separated
    // array of [T, τ] pairs.
    for (std::size_t i = 0; i < result.points.size(); ++i)
        points += (i == 0 ? "[" : ", [") + JsonNumber(result.points[i].T_K) + ", " +
                  JsonNumber(result.points[i].tau_s) + "]";
    points += "]";
    return "{\n" + Field("E_eV", JsonNumber(result.E_eV)) +
           Field("E_eV_stderr", JsonNumber(result.E_eV_stderr)) +
           Field("tau0_s", JsonNumber(result.tau0_s)) +
           Field("tau0_s_stderr", JsonNumber(result.tau0_s_stderr)) +
           Field("tau0_error_factor", JsonNumber(result.tau0_errorFactor)) +
           Field("range_K", JsonArray({result.T_from_K, result.T_to_K})) +
           Field("points_in_range", std::to_string(result.pointsInRange)) +
           Field("reduced_chi_squared", JsonNumber(result.reducedChiSquared)) +
           Field("points", points) + Field("warnings", JsonWarnings(result.warnings), true) + "}\n";
}

std::string BucciReportCsv(const BucciResult& result) {
    std::string text = "T_K,inverse_kT_per_eV,tau_s,ln_tau_s,in_range\n";
    for (const BucciPoint& point : result.points) {
        // Both bounds are inclusive, so a point exactly at T_from_K or T_to_K is marked 1.
        const bool inside = point.T_K >= result.T_from_K && point.T_K <= result.T_to_K;
        // The second column is 1/(k·T) in 1/eV. A τ of 0 or less gives a logarithm that is -inf or
        // nan, which CsvNumber writes as to_chars does.
        text += CsvNumber(point.T_K) + "," + CsvNumber(1 / (kBoltzmann_eV * point.T_K)) + "," +
                CsvNumber(point.tau_s) + "," + CsvNumber(std::log(point.tau_s)) + "," +
                (inside ? "1" : "0") + "\n";
    }
    return text;
}

}  // namespace tsc
