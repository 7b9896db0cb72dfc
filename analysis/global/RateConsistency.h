#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/fitting/FitTypes.h"

// Whether the heating rates given fit the curves: a peak's maximum moves to
// higher temperatures at higher rates, by about kTm²/E·ln(β₂/β₁), and stays at
// one rate. Curves whose maxima do not follow their rates are misnamed files,
// rates given in the wrong order, or one curve given twice, and a fit that
// shares E and V over them finds values that mean nothing.
namespace tsc::analysis {

struct RateInconsistency {
    enum class Kind {
        MaximumAgainstRate,    // the curve at the higher rate has its maximum lower
        MaximumDoesNotMove,    // different rates, the same maximum: one curve given twice?
        MaximaApartAtOneRate,  // the same rate, maxima far apart
    };
    Kind kind = Kind::MaximumAgainstRate;
    std::size_t first = 0, second = 0;     // the curves, 0-based, first < second
    double firstTm_K = 0, secondTm_K = 0;  // the tallest peak's maximum on each
};

// Compares the tallest peak of each curve's own fit with that of every later
// curve, at the rates given (K/min, one per curve). A difference counts when
// it is off by more than a quarter of the shift the fitted E predicts for the
// two rates (of ln 2's shift at one rate), so that ordinary scatter of the
// maxima is not taken for a wrong rate. Curves whose own fit found no peak
// are left out. At most one inconsistency per pair, in the order of the pairs.
std::vector<RateInconsistency> FindRateInconsistencies(const std::vector<FitResult>& alone,
                                                       const std::vector<double>& rates_K_per_min);

}  // namespace tsc::analysis
