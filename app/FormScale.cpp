/*
 * Converts positions and sizes drawn for 12-pixel text into pixels for the current text height,
 * and places widgets and labels with them. Each coordinate is scaled on its own, so a rectangle's
 * right edge comes from its rounded width rather than being rounded itself.
 */
#include "FormScale.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

namespace tsc::app {

int ScaleToTextHeight(int designValue, int textHeight) {
    if (textHeight == kDesignTextHeight)
        return designValue;
    // At height 12 the early return keeps values exact. Otherwise design 100 at text height 15
    // gives 100 * 15 / 12 = 125, and 7 gives 8.75, rounded to 9; halves round away from zero.
    return static_cast<int>(
        std::lround(static_cast<double>(designValue) * textHeight / kDesignTextHeight));
}

QRect ScaleToTextHeight(const QRect& designRect, int textHeight) {
    return QRect(ScaleToTextHeight(designRect.left(), textHeight),
                 ScaleToTextHeight(designRect.top(), textHeight),
                 ScaleToTextHeight(designRect.width(), textHeight),
                 ScaleToTextHeight(designRect.height(), textHeight));
}

void PlaceAtDesign(QWidget* widget, int left, int top, int width, int height, int textHeight) {
    widget->setGeometry(ScaleToTextHeight(QRect(left, top, width, height), textHeight));
}

void PlaceLabelAtDesign(QLabel* label, int left, int top, int textHeight) {
    label->move(ScaleToTextHeight(left, textHeight), ScaleToTextHeight(top, textHeight));
    // The label's size comes from its caption in the current font, not from scaled design numbers.
    label->adjustSize();
}

}  // namespace tsc::app
