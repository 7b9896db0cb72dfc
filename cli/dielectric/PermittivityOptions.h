#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/dielectric/DebyePermittivity.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli permittivity`.
namespace tsc::cli {

enum class PermittivityScan {
    Frequency,    // ε', ε'' against f at one temperature
    Temperature,  // the isochronal scan: against T at one frequency
};

struct PermittivityCommandOptions {
    analysis::DebyeRelaxation relaxation;  // E, τ0 and the width unset with fromFit
    std::optional<std::string> fromFit;    // --from: E, τ0 and the width from a fit's JSON
    std::optional<int> peak;               // --peak of that fit, 1-based
    PermittivityScan scan = PermittivityScan::Frequency;
    double fixed = 0;          // T [K] of a frequency scan, f [Hz] of a temperature scan
    double low = 0, high = 0;  // the scanned range, Hz or K
    std::size_t points = 0;
    ReportFormat format = ReportFormat::Table;
};

inline constexpr std::size_t kDefaultPermittivityPoints = 101;

// Parses the arguments after "permittivity":
//   {"--energy", "0.8", "--tau0", "1e-12", "--strength", "3", "--temperature", "300",
//    "--frequency-range", "1e-3:1e6"}             -> 101 frequencies at 300 K
//   {... "--frequency", "1", "--temperature-range", "200:400", "--points", "21"}
//                                                -> 21 temperatures at 1 Hz
//   {... "--temperature", "300", "--frequency", "1"} -> UsageError (one scan at a time)
//   {"--from", "fit.json", "--energy", "0.8", ...}   -> UsageError (E comes from the fit)
ParseResult<PermittivityCommandOptions> ParsePermittivityCommandLine(
    const std::vector<std::string>& arguments);

}  // namespace tsc::cli
