#pragma once

#include <QRect>

class QLabel;
class QWidget;

namespace tsc::app {

// The window was laid out for a font whose characters are 12 pixels high. With
// another character height (another screen resolution or font size) every
// position and size grows or shrinks by that height / 12, rounded to nearest.
inline constexpr int kDesignTextHeight = 12;

int ScaleToTextHeight(int designValue, int textHeight);
QRect ScaleToTextHeight(const QRect& designRect, int textHeight);

// Puts `widget` at its design rectangle, scaled.
void PlaceAtDesign(QWidget* widget, int left, int top, int width, int height, int textHeight);
// Puts `label` at its design place, scaled; it takes the size of its caption.
void PlaceLabelAtDesign(QLabel* label, int left, int top, int textHeight);

}  // namespace tsc::app
