/*
 * Wraps a file dialog so that successive saves reopen at the last accepted path and type, and ask
 * before replacing an existing file. Ask loops until the user cancels, picks a path that does not
 * exist, or confirms replacing one.
 */
#include "SavePathDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

#include "ApplicationTitle.h"

namespace tsc::app {

SavePathDialog::SavePathDialog(QFileDialog* dialog, QString firstFilter)
    : m_dialog(dialog), m_firstFilter(std::move(firstFilter)) {}

QString SavePathDialog::Ask(QString& chosenFilter) {
    // The type first: choosing a type changes the suffix of the name shown.
    m_dialog->selectNameFilter(m_filter.isEmpty() ? m_firstFilter : m_filter);
    m_dialog->selectFile(m_path);
    for (;;) {
        if (m_dialog->exec() != QDialog::Accepted)
            return {};
        // value(0) gives an empty string if the dialog reports no file.
        const QString path = m_dialog->selectedFiles().value(0);
        chosenFilter = m_dialog->selectedNameFilter();
        // These are stored before the question, so a path the user declined to replace is still
        // where the next Ask opens.
        m_path = path;
        m_filter = chosenFilter;
        if (!QFileInfo::exists(path))
            return path;
        const auto answer = QMessageBox::question(
            nullptr, ApplicationTitle(),
            QStringLiteral("ファイル「%1」は既にあります。置き換えますか?").arg(path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return path;
    }
}

}  // namespace tsc::app
