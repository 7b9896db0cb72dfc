/*
 * Appends the warnings a finished result's figures call for: an Overflow for each peak whose N, Im
 * or N's error is not a finite double, and one ModelDoesNotDescribe when R² or the FOM is out of
 * limits.
 */
#include "analysis/fitting/FitQuality.h"

#include <cmath>

namespace tsc::analysis {

void AddQualityWarnings(const FitResult& result, std::vector<FitWarning>& warnings) {
    for (std::size_t k = 0; k < result.peaks.size(); ++k) {
        const PeakResult& p = result.peaks[k];
        // N's error is tested for infinity only; a NaN error has already been flagged
        // ErrorsUnknown during assembly.
        if (!std::isfinite(p.N_per_cm2) || !std::isfinite(p.Im) || std::isinf(p.N_per_cm2_stderr))
            warnings.push_back({.kind = FitWarning::Kind::Overflow,
                                .peak = static_cast<int>(k + 1),
                                .Tm_K = p.Tm_K});
    }
    // With no peaks there is no model of peaks to judge.
    if (result.peaks.empty())
        return;
    // The comparisons are negated so that a NaN R² or FOM also fails and draws the warning.
    if (!(result.r_squared >= kLowestDescribingRSquared) ||
        !(result.fom_percent <= kHighestDescribingFomPercent)) {
        FitWarning w{.kind = FitWarning::Kind::ModelDoesNotDescribe};
        w.fom_percent = result.fom_percent;
        w.r_squared = result.r_squared;
        warnings.push_back(w);
    }
}

}  // namespace tsc::analysis
