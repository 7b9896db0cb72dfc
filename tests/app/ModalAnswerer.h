#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>

// Answers the application's modal boxes and dialogs while it lives, the way a
// user would, and records what each one showed. Queued answers are used in
// order; once they run out, a message box gets its first button, another
// dialog is cancelled, so that no test can hang on a box.
class ModalAnswerer : public QObject {
public:
    struct Seen {
        QString className;
        QString title;
        QString text;  // a message box's text
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttonCount = 0;
        bool hasOwner = false;
        Qt::WindowModality modality = Qt::NonModal;
        QString fileDialogPath;  // a file dialog's path as it opened
        QString fileDialogFilter;
    };
    using Answer = std::function<void(QWidget*)>;

    ModalAnswerer() {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
        m_timer.start(2);
    }

    void Then(Answer answer) { m_answers.push_back(std::move(answer)); }

    static Answer Click(QMessageBox::StandardButton button) {
        return [button](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QAbstractButton* wanted = box != nullptr ? box->button(button) : nullptr;
            if (wanted != nullptr)
                wanted->click();
            else  // not the box the test expected: close it and let the test's checks fail
                widget->close();
        };
    }

    static Answer Save(const QString& path, const QString& filter = {}) {
        return [path, filter](QWidget* widget) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
                if (!filter.isEmpty())
                    dialog->selectNameFilter(filter);
                dialog->selectFile(path);
                // selectFile leaves a focused name field as it is (and so the
                // name of the last save): the name is typed as a user would.
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept is protected
            }
        };
    }

    static Answer Cancel() {
        return [](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); };
    }

    const QList<Seen>& seen() const { return m_seen; }
    int count() const { return m_seen.size(); }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        Seen seen;
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.title = modal->windowTitle();
        seen.hasOwner = modal->parentWidget() != nullptr;
        seen.modality = modal->windowModality();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttonCount = box->buttons().size();
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen.fileDialogPath = dialog->selectedFiles().value(0);
            seen.fileDialogFilter = dialog->selectedNameFilter();
        }
        m_seen.append(seen);

        if (!m_answers.empty()) {
            Answer answer = std::move(m_answers.front());
            m_answers.pop_front();
            answer(modal);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->buttons().value(0)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QList<Seen> m_seen;
};
