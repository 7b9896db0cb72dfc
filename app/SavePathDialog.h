#pragma once

#include <QString>

class QFileDialog;

namespace tsc::app {

// Asks for the file to save to with `dialog`, the way every save of the window
// does: the dialog reopens with the last confirmed path and type (whatever the
// user did in a cancelled dialog is forgotten), and an existing file is replaced
// only after the user said yes; "no" brings the dialog back.
class SavePathDialog {
public:
    SavePathDialog(QFileDialog* dialog, QString firstFilter);

    // The chosen path, empty when the user cancelled; `chosenFilter` gets the
    // chosen file type.
    QString Ask(QString& chosenFilter);

private:
    QFileDialog* m_dialog;
    QString m_firstFilter;
    QString m_path;
    QString m_filter;
};

}  // namespace tsc::app
