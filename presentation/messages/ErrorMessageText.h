#pragma once

#include <string>

namespace tsc {

// The text an error box shows for a message: a full stop is added when the last
// character sorts after "." (letters, digits, any non-ASCII character such as
// "ん" or "。"); a message ending in "." or a character of code 0x2E or below
// ("!", ")", ",", "-", a blank …) is left as it is; an empty message stays empty.
//   "abc" -> "abc."   "abc." -> "abc."   "abc!" -> "abc!"   "終了" -> "終了."   "" -> ""
std::string WithFullStop(const std::string& message);

}  // namespace tsc
