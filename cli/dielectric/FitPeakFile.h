#pragma once

#include <optional>
#include <string>

// The relaxation of one peak of a fit, read back from the JSON that
// `tscsim-cli fit --format json` writes: E, τ0 (the peak's "tau0_s", else
// 1/"V_per_s") and the width of E ("E_width_eV", 0 when absent).
namespace tsc::cli {

struct FitPeakRelaxation {
    double E_eV = 0, tau0_s = 0, width_eV = 0;
};

// What stops the reading, as a sentence; `usage` when the fault is the
// command line's (a missing or impossible --peak), not the file's.
struct FitPeakFileError {
    std::string sentence;
    bool usage = false;
};

// `peak` is 1-based; nullopt takes the only peak and refuses a choice among
// several. Throws FitPeakFileError:
//   a fit of one first-order peak, peak nullopt -> its E, 1/V, 0
//   a fit of three peaks, peak nullopt          -> error (usage): "--peak N" needed
//   a peak of general order                     -> error: a Debye relaxation is first order
FitPeakRelaxation ReadFitPeakRelaxation(const std::string& path, std::optional<int> peak);

}  // namespace tsc::cli
