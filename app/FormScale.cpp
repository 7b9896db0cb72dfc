#include "FormScale.h"

#include <cmath>

namespace tsc::app {

int ScaleToTextHeight(int designValue, int textHeight) {
    if (textHeight == kDesignTextHeight)
        return designValue;
    return static_cast<int>(
        std::lround(static_cast<double>(designValue) * textHeight / kDesignTextHeight));
}

QRect ScaleToTextHeight(const QRect& designRect, int textHeight) {
    return QRect(ScaleToTextHeight(designRect.left(), textHeight),
                 ScaleToTextHeight(designRect.top(), textHeight),
                 ScaleToTextHeight(designRect.width(), textHeight),
                 ScaleToTextHeight(designRect.height(), textHeight));
}

}  // namespace tsc::app
