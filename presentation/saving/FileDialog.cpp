/*
 * Builds every file dialog of the program the same way and makes its name-completion popups close
 * when the dialog finishes.
 */
#include "presentation/saving/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace tsc {

QFileDialog* CreateFileDialog(QWidget* parent, const char* name, const QString& title,
                              QFileDialog::AcceptMode mode, const QStringList& filters) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(title);
    // The overwrite question is switched off here and left to the caller, which for saving is
    // SavePathDialog's own box.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(mode);
    // Opening accepts only an existing file; saving accepts any name, existing or new.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setWindowModality(Qt::ApplicationModal);
    KeepCompletionInside(dialog);
    return dialog;
}

void KeepCompletionInside(QFileDialog* dialog) {
    // The dialog is the connection's context, so the connection goes away with the dialog. The
    // handler runs on accept and on cancel alike, because finished is emitted for both.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
            // Qt shows the list again only for a folder the typed text starts with.
            completer->setCompletionPrefix(QString());
            completer->popup()->hide();
        }
    });
}

}  // namespace tsc
