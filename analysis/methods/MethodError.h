#pragma once

#include <cstddef>
#include <stdexcept>

// Why a classical kinetic method (heating rates, initial rise, peak shape)
// could not give a result. It carries the kind and the facts; the reports turn
// them into sentences (MethodReports.h).
namespace tsc::analysis {

enum class MethodErrorKind {
    TooFewPoints,        // count: points of the curve; expected: the fewest the method needs
    NoMaximum,           // the curve (of several: `curve`) has no maximum inside its range
    TooFewCurves,        // count: curves given; expected: the fewest
    TooFewRates,         // count: different heating rates; expected: the fewest
    PeakCountsDiffer,    // curve: the index of the curve whose count differs from curve 0's;
                         // count: its peaks; expected: curve 0's
    NonPositiveMaximum,  // curve: which; count: the peak's index (0-based) whose Tm is ≤ 0
    NoPositiveCurrent,   // none of the curve's currents lies above 0, some below
    CurrentsAllZero,     // every current of the curve is 0
    MaximaDoNotMove,     // count: the peak's index (0-based) whose Tm is the same on every
                         // curve, so that the rates give no line (one file given repeatedly)
    SameCurveTwice,      // curve: a curve whose temperatures and currents are those of the
                         // earlier curve `count`, to the last digit
};

class MethodError : public std::runtime_error {
public:
    MethodError(MethodErrorKind kind, std::size_t count = 0, std::size_t expected = 0,
                std::size_t curve = 0)
        : std::runtime_error("classical kinetic method failed"),
          m_kind(kind),
          m_count(count),
          m_expected(expected),
          m_curve(curve) {}
    MethodErrorKind kind() const { return m_kind; }
    std::size_t count() const { return m_count; }
    std::size_t expected() const { return m_expected; }
    std::size_t curve() const { return m_curve; }

private:
    MethodErrorKind m_kind;
    std::size_t m_count, m_expected, m_curve;
};

}  // namespace tsc::analysis
