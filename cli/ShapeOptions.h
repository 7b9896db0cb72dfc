#pragma once

#include <optional>
#include <string>
#include <vector>

#include "MethodOptionParsing.h"
#include "analysis/reading/MeasuredCurve.h"

// The options of `tscsim-cli shape FILE`.
namespace tsc::cli {

struct ShapeCommandOptions {
    std::string file;
    analysis::CurveReadOptions read;
    std::optional<double> peakTm_K;  // nullopt: the highest maximum
    MethodReportFormat format = MethodReportFormat::Table;
};

struct ShapeParseResult {
    MethodParseOutcome::Kind outcome = MethodParseOutcome::Kind::Run;
    ShapeCommandOptions options;
    std::string text;  // the help text for Help, the complaint with the usage for UsageError
};

// Parses the arguments after "shape":
//   {"a.csv", "--peak", "410"}  -> the maximum nearest 410 K
//   {"a.csv", "--peak", "hot"}  -> UsageError ("--peak: expected a positive number ...")
ShapeParseResult ParseShapeCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
