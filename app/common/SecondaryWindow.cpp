/*
 * Gives a secondary window ways to close and the gothic font. MakeClosable wires Esc, Ctrl+W and a
 * "閉じる" button to close(), and appends the button's row to the end of the layout it is given.
 */
#include "app/common/SecondaryWindow.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "app/common/NamedWidgets.h"
#include "presentation/charts/ChartFont.h"

namespace tsc::app {

void MakeClosable(QWidget* window, QBoxLayout* layout) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, window);
        // WindowShortcut makes the keys act anywhere in this window, but not in other windows.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
    QPushButton* close = CreateButton(window, "CloseButton", "閉じる");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 4);
    // The stretch pushes the button to the right edge of its row.
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
}

void UseWindowFont(QWidget* window) {
    // Starting from the window's current font keeps its size and other settings; only the family
    // changes.
    QFont gothic = window->font();
    gothic.setFamily(GothicFamily());
    window->setFont(gothic);
}

}  // namespace tsc::app
