#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"

// The options of `tscsim-cli rates FILE... --heating-rate B1,B2,...`.
namespace tsc::cli {

enum class MaximaSource { Fit, Measured };

struct RatesCommandOptions {
    std::vector<std::string> files;
    std::vector<double> heatingRates_K_per_min;  // one per file, in order
    std::optional<int> peaks;                    // nullopt: as the fit chooses / every maximum
    MaximaSource maxima = MaximaSource::Fit;
    analysis::CurveReadOptions read;
    ReportFormat format = ReportFormat::Table;
};

// Parses the arguments after "rates":
//   {"a.csv", "b.csv", "c.csv", "--heating-rate", "1,2,5"} -> three files at 1, 2, 5 K/min
//   {"a.csv", "b.csv", "--heating-rate", "2"}  -> UsageError (one rate per file is needed)
//   {"a.csv", "b.csv", "--heating-rate", "2,2"} -> UsageError (the rates must differ)
ParseResult<RatesCommandOptions> ParseRatesCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
