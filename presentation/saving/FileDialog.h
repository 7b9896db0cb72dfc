#pragma once

#include <QFileDialog>
#include <QStringList>

namespace tsc {

// The program's own (not the desktop's) file dialog, modal for the whole
// application and with the overwrite question left to the caller, named
// `name` for tests. Its name completion closes with it (KeepCompletionInside).
QFileDialog* CreateFileDialog(QWidget* parent, const char* name, const QString& title,
                              QFileDialog::AcceptMode mode, const QStringList& filters);

// The completion list of the dialog's name field is a window of its own. When
// the typed folder had not been read yet, Qt hides the list for want of a
// match and shows it again as soon as the folder has been read, even when the
// dialog has closed meanwhile: the list then floats over the window with
// nothing to complete. Once the dialog is done, the list closes and forgets
// what it was completing, so that no folder read later brings it back.
void KeepCompletionInside(QFileDialog* dialog);

}  // namespace tsc
