#pragma once

#include <string>

#include "core/TscCalculationState.h"

namespace tsc {

// One listing line, without its line break:
//   {200, 1.2e-20} -> "200  [k]       1.2E-20  [A]"
std::string FormatPointLine(const TscPoint& point);

}  // namespace tsc
