#pragma once

#include <QColor>
#include <cstddef>

namespace tsc {

// The colour of the curve at `index` among several shown together: its markers,
// its fitted line, its residuals, and the swatch beside its file in a list. Eight
// colours that stay apart from each other and read well on white, the first the
// red of a single fit's line; from the ninth curve on they repeat:
//   CurveColour(0) -> red, CurveColour(8) -> CurveColour(0)
QColor CurveColour(std::size_t index);

}  // namespace tsc
