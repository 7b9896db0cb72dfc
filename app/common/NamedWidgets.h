#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "app/common/PushButton.h"

// The window's controls are made by name, so that tests and the layout find
// them as the user sees them.
namespace tsc::app {

template <typename Widget>
Widget* Create(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QLabel* CreateLabel(QWidget* parent, const char* name, const char* caption) {
    auto* label = Create<QLabel>(parent, name);
    label->setText(QString::fromUtf8(caption));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Enter and Esc in a field press no button of the window; Return and Enter on a
// focused button press it (PushButton).
inline QPushButton* CreateButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = Create<PushButton>(parent, name);
    button->setText(QString::fromUtf8(caption));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace tsc::app
