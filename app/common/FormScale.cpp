/*
 * Converts design coordinates, drawn for 12-pixel text, into pixels for the current text height,
 * and places widgets and labels with them. DesignLayout adds a panel origin. Controls given in
 * page coordinates are scaled and then shifted by the scaled origin, so a control inside a panel
 * lands where it would as a direct child of the page.
 */
#include "app/common/FormScale.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

namespace tsc::app {

int ScaleToTextHeight(int designValue, int textHeight) {
    if (textHeight == kDesignTextHeight)
        return designValue;
    // Design 100 at text height 15 gives 100 * 15 / 12 = 125; 7 gives 8.75, rounded to 9.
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
    // The label's size comes from its caption in the current font, not from design numbers.
    label->adjustSize();
}

void DesignLayout::PlacePanel(QWidget* panel, int width, int height) const {
    PlaceAtDesign(panel, m_origin.x(), m_origin.y(), width, height, m_textHeight);
}

void DesignLayout::Place(QWidget* widget, int left, int top, int width, int height) const {
    const QRect page = ScaleToTextHeight(QRect(left, top, width, height), m_textHeight);
    // Scaling comes before subtracting. Design x 10 with origin 5 at text height 15 gives 13 - 6 =
    // 7, while scaling the difference 5 would give 6.
    widget->setGeometry(page.translated(-Scale(m_origin.x()), -Scale(m_origin.y())));
}

void DesignLayout::PlaceLabel(QLabel* label, int left, int top) const {
    // This uses the same order as Place, so a label and a control at the same design point share a
    // pixel.
    label->move(Scale(left) - Scale(m_origin.x()), Scale(top) - Scale(m_origin.y()));
    label->adjustSize();
}

}  // namespace tsc::app
