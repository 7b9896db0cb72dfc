#pragma once

#include <string>
#include <vector>

#include "analysis/methods/InitialRise.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli initial-rise FILE`.
namespace tsc::cli {

struct InitialRiseCommandOptions {
    std::string file;
    analysis::CurveReadOptions read;
    analysis::InitialRiseSettings settings;  // its cuts include --upto
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "initial-rise":
//   {"a.csv", "--peak", "410", "--upto", "0.1"} -> the maximum nearest 410 K, cut at 10 % of Im
//   {"a.csv", "--upto", "1.5"}                 -> UsageError (the cut lies between 0 and 1)
//   {"a.csv", "--format", "csv"}               -> UsageError (table or json)
ParseResult<InitialRiseCommandOptions> ParseInitialRiseCommandLine(
    const std::vector<std::string>& arguments);

}  // namespace tsc::cli
