#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "presentation/saving/SaveTarget.h"

class QFileDialog;

namespace tsc {

// Asks for the file to save to with `dialog`, the way every save of the
// program does: the dialog offers `types` (and, when `allFiles` is given, that
// filter after them); the path and type follow ResolveSaveTarget; the dialog
// reopens with the last confirmed path and the type it was saved as, so that
// the file is listed (whatever the user did in a cancelled dialog is
// forgotten); an existing file is replaced only after the user said yes in a
// box titled `title`; "no" brings the dialog back.
class SavePathDialog {
public:
    SavePathDialog(QFileDialog* dialog, QList<SaveType> types, const QString& allFiles,
                   QString title);

    // Empty when the user cancelled.
    std::optional<SaveTarget> Ask();
    // The next Ask offers `path` in place of the last confirmed one.
    void Suggest(const QString& path) { m_path = path; }

private:
    QFileDialog* m_dialog;
    QList<SaveType> m_types;
    QString m_title;
    QString m_path;
    QString m_filter;
};

}  // namespace tsc
