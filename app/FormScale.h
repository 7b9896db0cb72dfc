#pragma once

#include <QRect>

namespace tsc::app {

// The window was laid out for a font whose characters are 12 pixels high. With
// another character height (another screen resolution or font size) every
// position and size grows or shrinks by that height / 12, rounded to nearest.
inline constexpr int kDesignTextHeight = 12;

int ScaleToTextHeight(int designValue, int textHeight);
QRect ScaleToTextHeight(const QRect& designRect, int textHeight);

}  // namespace tsc::app
