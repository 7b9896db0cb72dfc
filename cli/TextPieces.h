#pragma once

#include <string>
#include <vector>

namespace tsc::cli {

// The pieces of an option's value between `separator`s, empty ones kept:
//   ("1,2,,5", ',') -> {"1", "2", "", "5"}   ("", ',') -> {""}
inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

}  // namespace tsc::cli
