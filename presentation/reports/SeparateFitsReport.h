#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/fitting/FitTypes.h"

// The reports of `tscsim-cli fit --each`: one fit per file, each file on its
// own, in the order the files were given. A file that could not be read or
// fitted keeps its place, with the sentence that says why.
namespace tsc {

struct SeparateFit {
    std::string file;                           // as the user named it
    analysis::FitSettings asked;                // with this file's heating rate
    std::optional<analysis::FitResult> result;  // when the file was read and fitted
    std::string fault;                          // else why not, naming the file
};

// Per file a heading "File 2 of 3: b.csv", then the single fit's table, or
// "NOT FITTED: " and the fault.
std::string SeparateFitsReportTable(const std::vector<SeparateFit>& fits);
// A list: per file the single fit's object (FitReport.h) with "file" first,
// or {"file": ..., "error": "<the fault>"}.
std::string SeparateFitsReportJson(const std::vector<SeparateFit>& fits);
// A header row, then a row per file: file, status (fitted or failed), K,
// FOM_percent, converged (true or false), warnings (the sentences joined by
// "; "; for a failed file the fault), then E, V and Tm of each peak, as many
// columns as the most peaks any file has; cells a file has no value for are empty.
std::string SeparateFitsReportCsv(const std::vector<SeparateFit>& fits);

}  // namespace tsc
