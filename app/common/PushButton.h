#pragma once

#include <QPushButton>

namespace tsc::app {

// The window's push button: Return and Enter press it while it has the focus,
// as Space does and as they do in the error box. Qt leaves that to buttons of
// dialogs (auto-default ones), and the window is no dialog.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tsc::app
