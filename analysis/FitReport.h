#pragma once

#include <string>

#include "FitTypes.h"

// The fit's results as text, the same for `tscsim-cli fit --format` and the
// window's save button.
namespace tsc::analysis {

std::string FitReportTable(const FitResult& result);  // readable, with ± errors
std::string FitReportJson(const FitResult& result);   // one object, keys fixed
std::string FitReportCsv(const FitResult& result);    // T, measured, fitted, components, residual

}  // namespace tsc::analysis
