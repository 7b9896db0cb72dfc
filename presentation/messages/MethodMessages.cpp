#include "presentation/messages/MethodMessages.h"

#include <cmath>

#include "presentation/numbers/ReportNumbers.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

using namespace analysis;

namespace {

std::string CurveName(const std::vector<std::string>& names, std::size_t curve) {
    return curve < names.size() ? names[curve] : "curve " + std::to_string(curve + 1);
}

}  // namespace

std::string MethodErrorSentence(const MethodError& error, const std::vector<std::string>& names) {
    const std::string count = std::to_string(error.count());
    const std::string expected = std::to_string(error.expected());
    switch (error.kind()) {
        case MethodErrorKind::TooFewPoints:
            return "the curve has " + count + " points; the method needs at least " + expected +
                   ".";
        case MethodErrorKind::NoMaximum:
            return (names.empty() ? std::string("the curve") : CurveName(names, error.curve())) +
                   " has no maximum inside its temperature range.";
        case MethodErrorKind::TooFewCurves:
            return "the heating-rate method needs at least " + expected + " curves, got " + count +
                   ".";
        case MethodErrorKind::TooFewRates:
            return "the heating-rate method needs at least " + expected +
                   " different heating rates, got " + count + ".";
        case MethodErrorKind::PeakCountsDiffer:
            return CurveName(names, error.curve()) + " has " + count + " peaks but " +
                   CurveName(names, 0) + " has " + expected +
                   "; give --peaks so that every curve has as many.";
        case MethodErrorKind::NonPositiveMaximum:
            return CurveName(names, error.curve()) + ": the maximum of peak " +
                   std::to_string(error.count() + 1) + " is not a positive temperature.";
        case MethodErrorKind::MaximaDoNotMove: {
            std::string curves;
            for (std::size_t c = 0; c < names.size(); ++c)
                curves += (c == 0 ? "" : ", ") + names[c];
            return "the maximum of peak " + std::to_string(error.count() + 1) +
                   " lies at the same temperature on every curve" +
                   (curves.empty() ? std::string() : " (" + curves + ")") +
                   ", whatever the heating rate; are these one measurement given more than once?";
        }
    }
    return "the method failed.";
}

std::string WarningSentence(const HeatingRateWarning& warning) {
    switch (warning.kind) {
        case HeatingRateWarningKind::TwoRatesOnly:
            return "Only two curves: the line passes through both points, so E and V have no "
                   "error estimate (± ?); a third heating rate gives one.";
        case HeatingRateWarningKind::MaximaFallWithRate:
            return "Peak " + std::to_string(warning.peak + 1) +
                   ": its maxima do not rise with the heating rate (E ≤ 0); the peaks matched "
                   "across the curves are probably not the same.";
        case HeatingRateWarningKind::NotFirstOrder:
            return "The peaks are of general order, while the line holds for first order: E "
                   "and V may be off by more than their errors.";
    }
    return {};
}

std::string WarningSentence(const InitialRiseWarning& warning) {
    switch (warning.kind) {
        case InitialRiseWarningKind::TooFewPoints:
            return "Only " + std::to_string(warning.points) +
                   " points lie in the initial-rise range; E is uncertain (a higher upper cut "
                   "or denser points give more).";
        case InitialRiseWarningKind::OverlappingPeak:
            if (std::isnan(warning.fraction))
                return "A shoulder at " + KelvinText(warning.T_K) +
                       " lies on the rising side: another peak overlaps the initial rise, and E "
                       "depends on where the range is cut (see the cuts).";
            return "Another peak at " + KelvinText(warning.T_K) +
                   " overlaps the initial rise: between the two the curve falls only to " +
                   PercentText(warning.fraction) +
                   " of the maximum, and E depends on where the range is cut (see the cuts).";
        case InitialRiseWarningKind::EnergyDependsOnCut:
            return "E depends on the upper cut: " + ElectronVoltText(warning.otherE_eV) +
                   " up to " + PercentText(warning.fraction) + " of the maximum against " +
                   ElectronVoltText(warning.E_eV) +
                   "; another peak probably overlaps the rising side.";
    }
    return {};
}

std::string WarningSentence(const PeakShapeWarning& warning) {
    const bool low = warning.side == PeakSide::Low;
    switch (warning.kind) {
        case PeakShapeWarningKind::HalfMaximumNotReached:
            return std::string("On its ") + (low ? "low" : "high") +
                   "-temperature side the curve does not fall to half the maximum before " +
                   (std::isnan(warning.T_K) ? std::string("the data end")
                                            : "another maximum at " + KelvinText(warning.T_K)) +
                   ", so " + (low ? "T1" : "T2") + " is unknown: the peak is not isolated.";
        case PeakShapeWarningKind::ShoulderWithinHalfWidth:
            return "A shoulder or another peak at " + KelvinText(warning.T_K) +
                   " lies within the half-width: the peak is not isolated, and the energies from "
                   "its shape are unreliable.";
        case PeakShapeWarningKind::FirstOrderAssumed:
            return "With one half-intensity point missing, μg is unknown; E from the other "
                   "half-width assumes the first order (μg = 0.42).";
        case PeakShapeWarningKind::SymmetryOutOfRange:
            return "μg = " + SignificantDigits(warning.mu_g, 3) +
                   " is outside what kinetic orders from 1 to 3 give (about 0.42 to 0.57): the "
                   "peak is probably not a single peak.";
    }
    return {};
}

}  // namespace tsc
