#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli windows FILE... --heating-rate B`.
namespace tsc::cli {

struct WindowsCommandOptions {
    std::vector<std::string> files;
    double heatingRate_K_per_min = 0;
    double area_mm2 = 1;
    std::vector<std::optional<double>> Tp_K;  // one per file; unset without the option
    analysis::CurveReadOptions read;
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "windows":
//   {"a.csv", "b.csv", "c.csv", "--heating-rate", "2"}  -> three windows at 2 K/min
//   {"a.csv", "b.csv", "--heating-rate", "2", "--polarization-temperature", "300,310"}
//       -> Tp 300 K and 310 K
//   {"a.csv", "--heating-rate", "2", "--polarization-temperature", "300,310"}
//       -> UsageError (one Tp per file)
ParseResult<WindowsCommandOptions> ParseWindowsCommandLine(
    const std::vector<std::string>& arguments);

}  // namespace tsc::cli
