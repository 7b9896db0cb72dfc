#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli shape FILE`.
namespace tsc::cli {

struct ShapeCommandOptions {
    std::string file;
    analysis::CurveReadOptions read;
    std::optional<double> peakTm_K;  // nullopt: the highest maximum
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "shape":
//   {"a.csv", "--peak", "410"}  -> the maximum nearest 410 K
//   {"a.csv", "--peak", "hot"}  -> UsageError ("--peak: expected a positive number ...")
ParseResult<ShapeCommandOptions> ParseShapeCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
