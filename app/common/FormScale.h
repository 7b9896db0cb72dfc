#pragma once

#include <QPoint>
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

// The places of a panel's controls, given in the design coordinates of the
// page the panel stands on (as the page was drawn), so that a control lands on
// exactly the pixel it would have as the page's own child.
class DesignLayout {
public:
    DesignLayout(int textHeight, QPoint panelOrigin = {})
        : m_textHeight(textHeight), m_origin(panelOrigin) {}

    int TextHeight() const { return m_textHeight; }
    int Scale(int designValue) const { return ScaleToTextHeight(designValue, m_textHeight); }
    // The same layout for a panel whose top left stands at `origin` of the page.
    DesignLayout ForPanelAt(QPoint origin) const { return {m_textHeight, origin}; }
    // Puts the panel itself at its rectangle of the page.
    void PlacePanel(QWidget* panel, int width, int height) const;
    void Place(QWidget* widget, int left, int top, int width, int height) const;
    void PlaceLabel(QLabel* label, int left, int top) const;

private:
    int m_textHeight;
    QPoint m_origin;
};

}  // namespace tsc::app
