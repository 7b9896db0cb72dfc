#pragma once

#include <string>
#include <vector>

#include "analysis/fitting/FitTypes.h"
#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/InterruptRequest.h"
#include "cli/common/ProgressLine.h"
#include "presentation/reports/SeparateFitsReport.h"

// The steps of one file's fit that `tscsim-cli fit FILE` and `fit --each`
// share, so that a file fitted in a batch gives the figures and the sentences
// it gives alone.
namespace tsc::cli {

// Reads `file` and fits its curve with `asked`. Writes nothing: a file that
// cannot be read or fitted comes back with the sentence that says why, naming
// the file ("a.csv: the fit was stopped (Ctrl+C)." when `interrupt` stopped
// it). `progress`, when given, shows the reading and the fit's steps.
SeparateFit FitFile(const std::string& file, const analysis::CurveReadOptions& read,
                    const analysis::FitSettings& asked, const InterruptRequest& interrupt,
                    ProgressLine* progress);

// What stderr says of a fit beside its report, each naming the file: every
// warning ("a.csv: warning: …") and, once, that the fit did not converge,
// with its iterations; for a file not fitted, the fault.
std::vector<std::string> FitFileSentences(const SeparateFit& fit);

}  // namespace tsc::cli
