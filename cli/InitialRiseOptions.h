#pragma once

#include <string>
#include <vector>

#include "MethodOptionParsing.h"
#include "analysis/methods/InitialRise.h"
#include "analysis/reading/MeasuredCurve.h"

// The options of `tscsim-cli initial-rise FILE`.
namespace tsc::cli {

struct InitialRiseCommandOptions {
    std::string file;
    analysis::CurveReadOptions read;
    analysis::InitialRiseSettings settings;  // its cuts include --upto
    MethodReportFormat format = MethodReportFormat::Table;
};

struct InitialRiseParseResult {
    MethodParseOutcome::Kind outcome = MethodParseOutcome::Kind::Run;
    InitialRiseCommandOptions options;
    std::string text;  // the help text for Help, the complaint with the usage for UsageError
};

// Parses the arguments after "initial-rise":
//   {"a.csv", "--peak", "410", "--upto", "0.1"} -> the maximum nearest 410 K, cut at 10 % of Im
//   {"a.csv", "--upto", "1.5"}                 -> UsageError (the cut lies between 0 and 1)
//   {"a.csv", "--format", "csv"}               -> UsageError (table or json)
InitialRiseParseResult ParseInitialRiseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
