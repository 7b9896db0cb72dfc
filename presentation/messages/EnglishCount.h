#pragma once

#include <string>
#include <string_view>

namespace tsc {

// A count and its noun, singular for one: (1, "point") -> "1 point",
// (0, "point") -> "0 points", (3, "file") -> "3 files". Nouns with a regular
// plural only.
inline std::string Counted(long long count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace tsc
