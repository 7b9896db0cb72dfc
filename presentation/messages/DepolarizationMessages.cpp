/*
 * Renders the depolarization analyses' errors and warnings as English sentences. Numbers are
 * formatted by the shared report helpers (SignificantDigits, PercentText, KelvinText), so they
 * read like the report's other figures. Each function switches on the kind and fills in the values
 * carried by the error or warning. The warnings about current left at the start or end of the
 * curve share StillAbove's clause.
 */
#include "presentation/messages/DepolarizationMessages.h"

#include <cmath>

#include "presentation/messages/EnglishCount.h"
#include "presentation/numbers/ReportNumbers.h"

namespace tsc {

using namespace analysis;

namespace {

// `fraction` is the current as a share of the maximum and is passed to PercentText unchanged;
// `T_K` is where that current was seen.
std::string StillAbove(double T_K, double fraction) {
    return "the current is still " + PercentText(fraction) + " of the maximum at " +
           KelvinText(T_K);
}

}  // namespace

std::string DepolarizationErrorSentence(const DepolarizationError& error) {
    switch (error.kind()) {
        case DepolarizationErrorKind::ChargeNotPositive:
            return "the current integrates to a charge of " +
                   SignificantDigits(error.charge_C(), 3) +
                   " C, not a positive one: a depolarization current read with the wrong sign "
                   "(see --invert), or no signal above the noise.";
        case DepolarizationErrorKind::TooFewPointsInRange:
            // count() is the number of usable points and expected() is the minimum. The verb
            // follows the count: 1 reads "only 1 point has", 2 reads "only 2 points have".
            return "from " + KelvinText(error.low_K()) + " to " + KelvinText(error.high_K()) +
                   " only " + Counted(static_cast<long long>(error.count()), "point") +
                   (error.count() == 1 ? " has" : " have") +
                   " a relaxation time (a positive current with charge left after "
                   "it); the line needs at least " +
                   std::to_string(error.expected()) + ".";
    }
    // Any kind without a case above gets this generic sentence.
    return "the analysis failed.";
}

std::string WarningSentence(const PolarizationWarning& warning) {
    switch (warning.kind) {
        case PolarizationWarningKind::CurrentAtEnd:
            return "The curve ends before the current returns to its baseline (" +
                   StillAbove(warning.T_K, warning.fraction) +
                   "): the charge beyond is missing, so Q, P0 and P(T) are lower bounds.";
        case PolarizationWarningKind::CurrentAtStart:
            return "The curve starts above its baseline (" +
                   StillAbove(warning.T_K, warning.fraction) +
                   "): charge that left before the record began is missing, so Q and P0 are "
                   "lower bounds.";
    }
    // An unlisted kind yields an empty string, not a sentence.
    return {};
}

std::string WarningSentence(const BucciWarning& warning) {
    switch (warning.kind) {
        case BucciWarningKind::Curved:
            // The sign of slopeChange picks "rises" or "falls", and only its magnitude is printed.
            // So -0.12 reads "falls by" followed by PercentText of 0.12.
            return "The Bucci points bend away from a straight line (the local slope " +
                   std::string(warning.slopeChange > 0 ? "rises" : "falls") + " by " +
                   PercentText(std::fabs(warning.slopeChange)) +
                   " across the range; the curvature is significant, p = " +
                   SignificantDigits(warning.pValue, 2) +
                   "): more than one relaxation, or a distribution of them; E and τ0 are then "
                   "averages that describe none.";
        case BucciWarningKind::TooFewPoints:
            return "Only " + std::to_string(warning.points) +
                   " points lie in the range fitted; E and τ0 are uncertain (a wider range or "
                   "denser points give more).";
        case BucciWarningKind::CurrentAtEnd:
            return "The curve ends before the current returns to its baseline (" +
                   StillAbove(warning.T_K, warning.fraction) +
                   "): the charge left, and so τ, is too small, most of all near the end.";
    }
    // An unlisted kind yields an empty string.
    return {};
}

}  // namespace tsc
