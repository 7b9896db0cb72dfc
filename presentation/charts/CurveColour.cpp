#include "presentation/charts/CurveColour.h"

#include <iterator>

namespace tsc {

namespace {

// Each stands out from white by a contrast of at least 3 : 1, as thin lines
// and small markers need to. No yellow or light grey: both vanish on white, and
// grey is taken by the single fit's residuals.
const QColor kCurveColours[] = {
    QColor(214, 39, 40),    // red
    QColor(31, 119, 180),   // blue
    QColor(44, 160, 44),    // green
    QColor(230, 110, 0),    // orange
    QColor(148, 103, 189),  // purple
    QColor(140, 86, 75),    // brown
    QColor(200, 80, 160),   // pink
    QColor(128, 128, 0),    // olive
};

}  // namespace

QColor CurveColour(std::size_t index) {
    return kCurveColours[index % std::size(kCurveColours)];
}

}  // namespace tsc
