/*
 * Builds English sentences for partial heating's warnings and for the trend of its activation
 * energy against the stop temperature. Each warning starts with its curve's file name, or the
 * curve's one-based number when the list is too short. The initial-rise case passes its nested
 * warning on to WarningSentence from the method messages. Trends are worded around Span, which
 * strings together the first and last E with their stop temperatures, and the slope with its
 * standard error. Nothing is kept between calls.
 */
#include "presentation/messages/PartialHeatingMessages.h"

#include "presentation/messages/MethodMessages.h"
#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using analysis::EnergyTrendKind;
using Kind = analysis::PartialHeatingWarningKind;

namespace {

std::string CurveName(const std::vector<std::string>& files, std::size_t curve) {
    // The file name is written bare, without the 「」 of the Japanese window; index 2 past the list
    // reads curve 3.
    return curve < files.size() ? files[curve] : "curve " + std::to_string(curve + 1);
}

// "from 0.912 eV at 300 K to 1.105 eV at 380 K (slope 2.4e-03 ± 1.0e-04 eV/K)"
std::string Span(const analysis::EnergyTrend& trend) {
    // The report style of ValueWithError writes the slope together with its standard error.
    return "from " + ElectronVoltText(trend.E_first_eV) + " at " + KelvinText(trend.Tstop_first_K) +
           " to " + ElectronVoltText(trend.E_last_eV) + " at " + KelvinText(trend.Tstop_last_K) +
           " (slope " +
           ValueWithError(trend.slope_eV_per_K, trend.slope_stderr, ErrorTextStyle::Report) +
           " eV/K)";
}

}  // namespace

std::string PartialHeatingWarningSentence(const analysis::PartialHeatingWarning& warning,
                                          const std::vector<std::string>& files) {
    // Every warning sentence, the embedded initial-rise one included, starts with the curve name
    // and a colon.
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
            // The nested sentence is appended as it is, so its own ending closes this one.
            return curve + WarningSentence(warning.rise);
    }
    return {};
}

std::string EnergyTrendSentence(const analysis::EnergyTrend& trend) {
    // Unknown, like any kind the switch does not list, gives an empty string.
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

}  // namespace tsc
