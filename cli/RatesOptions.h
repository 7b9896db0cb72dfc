#pragma once

#include <optional>
#include <string>
#include <vector>

#include "MethodOptionParsing.h"
#include "analysis/reading/MeasuredCurve.h"

// The options of `tscsim-cli rates FILE... --heating-rate B1,B2,...`.
namespace tsc::cli {

enum class MaximaSource { Fit, Measured };

struct RatesCommandOptions {
    std::vector<std::string> files;
    std::vector<double> heatingRates_K_per_min;  // one per file, in order
    std::optional<int> peaks;                    // nullopt: as the fit chooses / every maximum
    MaximaSource maxima = MaximaSource::Fit;
    analysis::CurveReadOptions read;
    MethodReportFormat format = MethodReportFormat::Table;
};

struct RatesParseResult {
    MethodParseOutcome::Kind outcome = MethodParseOutcome::Kind::Run;
    RatesCommandOptions options;
    std::string text;  // the help text for Help, the complaint with the usage for UsageError
};

// Parses the arguments after "rates":
//   {"a.csv", "b.csv", "c.csv", "--heating-rate", "1,2,5"} -> three files at 1, 2, 5 K/min
//   {"a.csv", "b.csv", "--heating-rate", "2"}  -> UsageError (one rate per file is needed)
//   {"a.csv", "b.csv", "--heating-rate", "2,2"} -> UsageError (the rates must differ)
RatesParseResult ParseRatesCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
