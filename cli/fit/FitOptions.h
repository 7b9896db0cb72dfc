#pragma once

#include <string>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"
#include "cli/common/CurveOptions.h"

// The options of `tscsim-cli fit FILE [FILE...]`.
namespace tsc::cli {

struct FitCommandOptions {
    std::string file;                // the first of `files`
    std::vector<std::string> files;  // several: fitted together, one curve per heating rate
    // One per file, or one for all: given as B1,B2,...; settings' rate is the first.
    std::vector<double> heatingRates_K_per_min;
    analysis::CurveReadOptions read;
    analysis::FitSettings settings;
    ReportFormat format = ReportFormat::Table;
    bool each = false;  // each file fitted on its own
    unsigned jobs = 0;  // with `each`: files fitted at a time; 0: one per core
};

// The values as given, before they are checked: the command line's, or the
// Python module's keywords written as the command line would have them.
struct RawFitOptions {
    std::vector<std::string> files;
    std::string peaks, heatingRate, area,
        order = "first", background = "auto", start, format = "table", energyRange, frequencyRange,
        usualFrequency, weights = "none", kind = "trap", distribution = "none";
    std::vector<std::string> fixed;
    RawReadOptions read;
    bool each = false;
    std::string jobs;
};

// Checks the values as ParseFitCommandLine does (after the option parser):
// throws a Complaint naming the option, e.g. "--peaks 3 does not match the 2 peaks of --start".
FitCommandOptions CheckedFitOptions(const RawFitOptions& raw);

// Parses the arguments after "fit". Numbers are read with "." whatever the locale:
//   {"data.csv", "--peaks", "2", "--start", "350:0.9,410"}
//       -> peaks 2, starts {350 K, 0.9 eV} and {410 K, E found from the curve}
//   {"data.csv", "--fix", "E", "--fix", "V"}  -> E and V held at their starting values
//   {"data.csv", "--peaks", "14"}             -> UsageError ("--peaks: ... 1 to 13 or auto")
//   {"a.csv", "b.csv", "--heating-rate", "1,5"} -> files a.csv, b.csv at 1 and 5 K/min
//   {"a.csv", "b.csv", "--heating-rate", "1,2,5"} -> UsageError (3 rates for 2 files)
// Without --peaks the number of peaks is that of --start, or else chosen by the fit.
// Several files take one rate each or one for all, and no --start.
//   {"--each", "a.csv", "b.csv", "--start", "350", "--jobs", "2"}
//       -> each file fitted on its own from a start at 350 K, two at a time
ParseResult<FitCommandOptions> ParseFitCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
