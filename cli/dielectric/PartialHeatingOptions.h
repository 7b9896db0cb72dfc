#pragma once

#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli partial-heating FILE... --heating-rate B
// --stop-temperature T1,T2,...`.
namespace tsc::cli {

struct PartialHeatingCommandOptions {
    std::vector<std::string> files;
    double heatingRate_K_per_min = 0;
    std::vector<double> Tstop_K;  // one per file, in order
    analysis::CurveReadOptions read;
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "partial-heating":
//   {"a.csv", "b.csv", "--heating-rate", "2", "--stop-temperature", "300,320"}
//       -> two curves, Tstop 300 K and 320 K
//   {"a.csv", "b.csv", "--heating-rate", "2", "--stop-temperature", "30,50",
//    "--temperature-unit", "C"} -> Tstop 303.15 K and 323.15 K
//   {"a.csv", "b.csv", "--heating-rate", "2", "--stop-temperature", "300"}
//       -> UsageError (one stop temperature per file)
ParseResult<PartialHeatingCommandOptions> ParsePartialHeatingCommandLine(
    const std::vector<std::string>& arguments);

}  // namespace tsc::cli
