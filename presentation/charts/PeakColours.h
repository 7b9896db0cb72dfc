#pragma once

#include <QColor>
#include <cstddef>
#include <iterator>

// The colour of peak k on a chart: colours that stay apart from each other,
// from the red of a total and from the black of measured markers; peaks beyond
// their number repeat them.
namespace tsc {

inline QColor PeakColour(std::size_t peak) {
    static const QColor colours[] = {
        QColor(31, 119, 180),  QColor(44, 160, 44),  QColor(255, 127, 14),
        QColor(148, 103, 189), QColor(23, 190, 207), QColor(140, 86, 75),
        QColor(227, 119, 194), QColor(188, 189, 34), QColor(127, 127, 127)};
    return colours[peak % std::size(colours)];
}

}  // namespace tsc
