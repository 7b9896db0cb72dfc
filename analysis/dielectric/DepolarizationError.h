#pragma once

#include <cstddef>
#include <stdexcept>

// Why a depolarization analysis (charge, Bucci plot) could not give a result,
// beyond what the classical methods' MethodError already says of a curve (too
// few points, no positive current). Facts only; the reports make sentences.
namespace tsc::analysis {

enum class DepolarizationErrorKind {
    ChargeNotPositive,    // charge: the integral of the current, ≤ 0 (a current of the
                          // wrong sign, or only noise about zero)
    TooFewPointsInRange,  // count: the points of [low, high] with a defined τ;
                          // expected: the fewest the line needs
};

class DepolarizationError : public std::runtime_error {
public:
    DepolarizationError(DepolarizationErrorKind kind, double charge = 0, std::size_t count = 0,
                        std::size_t expected = 0, double low_K = 0, double high_K = 0)
        : std::runtime_error("depolarization analysis failed"),
          m_kind(kind),
          m_charge(charge),
          m_count(count),
          m_expected(expected),
          m_low(low_K),
          m_high(high_K) {}
    DepolarizationErrorKind kind() const { return m_kind; }
    double charge_C() const { return m_charge; }
    std::size_t count() const { return m_count; }
    std::size_t expected() const { return m_expected; }
    double low_K() const { return m_low; }
    double high_K() const { return m_high; }

private:
    DepolarizationErrorKind m_kind;
    double m_charge;
    std::size_t m_count, m_expected;
    double m_low, m_high;
};

}  // namespace tsc::analysis
