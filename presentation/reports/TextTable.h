#pragma once

#include <string>
#include <vector>

// Rows of cells as text whose columns line up on screen: each column as wide as
// its widest cell, three blanks between columns. A UTF-8 character counts as one.
//   {{"Peak", "E [eV]"}, {"1", "0.80 ± 0.01"}} -> "Peak   E [eV]\n1      0.80 ± 0.01\n"
namespace tsc {

std::string TextTable(const std::vector<std::vector<std::string>>& rows);

}  // namespace tsc
