/*
 * Turns thermal-window warnings into English sentences. Warnings about a single window begin with
 * that window's name: its file, or its one-based number. The three about the compensation line
 * (too few windows, no compensation, not compensating) speak of all windows and start with a
 * capital letter instead. Energies are written with their errors in the report style, R² and χ²
 * through SignificantDigits, and a flagged peak's reason through PeakFlagEnglish from the fit
 * messages. An unlisted kind gives an empty string.
 */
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
    // An index past files falls back to a one-based number, so index 0 with no files reads window
    // 1.
    return window < files.size() ? files[window] : "window " + std::to_string(window + 1);
}

std::string Energy(double E, double error) {
    // E and its standard error share one ValueWithError text and a single eV unit.
    return ValueWithError(E, error, ErrorTextStyle::Report) + " eV";
}

}  // namespace

std::string ThermalWindowWarningSentence(const ThermalWindowWarning& warning,
                                         const std::vector<std::string>& files) {
    // Built for every kind; the three compensation-line cases below leave it out.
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
            // R² is written to six significant digits, so values near 1, such as 0.999712 and
            // 0.99998, stay apart.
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
            // The Bucci line's value comes first and the fit's second, each with its own standard
            // error.
            return window + "the Bucci line gives E = " +
                   Energy(warning.otherE_eV, warning.otherE_stderr_eV) + ", the fit " +
                   Energy(warning.E_eV, warning.E_stderr_eV) +
                   ": further apart than their errors allow; the peak is not one Debye "
                   "relaxation, or its background is not what the fit took.";
        case Kind::MaximumBelowPolarization:
            return window + "the peak's maximum (" + KelvinText(warning.Tm_K) +
                   ") lies below its polarization temperature (" + KelvinText(warning.Tp_K) +
                   "); a window's peak lies above Tp: is this the window of that Tp?";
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

}  // namespace tsc
