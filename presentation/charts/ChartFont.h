#pragma once

#include <qcustomplot.h>

#include <QFont>

// The charts' lettering: the window's Gothic, 11 pixels for ticks and legends,
// 12 for axis labels.
namespace tsc {

// Latin letters and digits as well as kana and kanji: text in it never mixes
// two fonts.
inline QString GothicFamily() {
    return QStringLiteral("IPAPGothic");
}

inline QFont GothicFont(int pixels) {
    QFont font(GothicFamily());
    font.setPixelSize(pixels);
    return font;
}

inline void StyleAxis(QCPAxis* axis) {
    axis->setTickLabelFont(GothicFont(11));
    axis->setLabelFont(GothicFont(12));
}

}  // namespace tsc
