#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/DepolarizationCharge.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli polarization FILE`.
namespace tsc::cli {

struct PolarizationCommandOptions {
    std::string file;
    analysis::CurveReadOptions read;
    analysis::PolarizationSettings settings;
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "polarization":
//   {"a.csv", "--heating-rate", "2", "--area", "50"} -> 2 K/min, S = 50 mm²
//   {... "--voltage", "100", "--thickness", "0.1"}    -> and Δε from U = 100 V, D = 0.1 mm
//   {... "--voltage", "100"}                          -> UsageError (U without D)
//   {... "--area", "0"}                               -> UsageError (a positive area)
ParseResult<PolarizationCommandOptions> ParsePolarizationCommandLine(
    const std::vector<std::string>& arguments);

}  // namespace tsc::cli
