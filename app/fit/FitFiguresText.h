#pragma once

#include <QString>

#include "analysis/fitting/FitTypes.h"

namespace tsc::app {

// The lines of a fit that the table of peaks has no column for: the fitted
// background with its errors and each peak's correlation of E and log V, e.g.
//   "背景 一次式: A = 1.20E-13 ± 3E-15、B = 2.0E-16 ± 1E-17"
//   "corr(E, log V): ピーク 1 0.998、ピーク 2 0.991"
// A correlation that could not be estimated reads "?".
QString FitFiguresText(const analysis::FitResult& result, char decimalSeparator);

}  // namespace tsc::app
