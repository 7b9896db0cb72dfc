#include "app/application/CopyableMessageText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

namespace tsc::app {

namespace {

// Watches the box and its text label. The label alone would copy nothing while
// the focus is on the button, or while nothing is selected.
class CopyKeyFilter : public QObject {
public:
    CopyKeyFilter(QMessageBox& box, QLabel* label) : QObject(&box), m_box(box), m_label(label) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return QObject::eventFilter(watched, event);
        const QString selected = m_label != nullptr ? m_label->selectedText() : QString();
        QGuiApplication::clipboard()->setText(selected.isEmpty() ? m_box.text() : selected);
        return true;
    }

private:
    QMessageBox& m_box;
    QLabel* m_label;
};

}  // namespace

void MakeTextCopyable(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Qt's own name for the box's text label.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* filter = new CopyKeyFilter(box, label);
    box.installEventFilter(filter);
    if (label != nullptr)
        label->installEventFilter(filter);
}

}  // namespace tsc::app
