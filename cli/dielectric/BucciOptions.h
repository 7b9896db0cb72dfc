#pragma once

#include <string>
#include <vector>

#include "analysis/dielectric/BucciPlot.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli bucci FILE`.
namespace tsc::cli {

struct BucciCommandOptions {
    std::string file;
    analysis::CurveReadOptions read;
    analysis::BucciSettings settings;
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "bucci":
//   {"a.csv", "--heating-rate", "2"}                       -> the range chosen from the curve
//   {"a.csv", "--heating-rate", "2", "--range", "250:290"} -> the line over 250 to 290 K
//   {"a.csv", "--heating-rate", "2", "--range", "260:"}    -> from 260 K, the end chosen
//   {"a.csv", "--heating-rate", "2", "--range", "290:250"} -> UsageError
ParseResult<BucciCommandOptions> ParseBucciCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
