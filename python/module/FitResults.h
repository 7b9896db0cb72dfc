#pragma once

#include "analysis/fitting/FitTypes.h"
#include "analysis/global/GlobalFitTypes.h"

// A fit's result on the Python side, with the settings as they were asked
// for: the reports (to_dict) say both, as tscsim-cli's JSON does.
namespace tsc::python {

struct FitOutcome {
    analysis::FitResult result;
    analysis::FitSettings asked;
};

struct GlobalFitOutcome {
    analysis::GlobalFitResult result;
    analysis::FitSettings asked;
};

}  // namespace tsc::python
