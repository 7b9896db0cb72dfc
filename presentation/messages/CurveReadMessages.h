#pragma once

#include <string>
#include <string_view>

#include "analysis/reading/MeasuredCurve.h"

// What tscsim-cli and the window say when a measured curve cannot be read: the
// reader's facts as one sentence that names the file and, where there is one,
// the line.
namespace tsc {

// For tscsim-cli, ending with a full stop:
//   "d.csv, line 3: the current in column 2, \"x\", is not a number."
std::string CurveReadErrorEnglish(const analysis::CurveReadError& error);

// For the window, which adds its own full stop:
//   "「d.csv」の 3 行目: 2 列目の電流 \"x\" は数ではありません"
std::string CurveReadErrorJapanese(const analysis::CurveReadError& error);

// A piece of a file inside a message, in double quotes: valid UTF-8 as it is,
// and what a terminal could take for a control code, or could not show, as
// \xNN for each byte: C0 and C1 control characters, DEL, and bytes that are
// no UTF-8. At most 40 characters, an escaped byte counting as one, then "…";
// never cut inside a character.
//   "abc" -> "\"abc\""       "\x1b[2J" -> "\"\\x1B[2J\""     "温度" -> "\"温度\""
//   "\xE6\xB8" (a character cut short) -> "\"\\xE6\\xB8\""
//   "\xC2\x9B" (U+009B, a C1 control)  -> "\"\\xC2\\x9B\""
std::string QuotedFileText(std::string_view text);

}  // namespace tsc
