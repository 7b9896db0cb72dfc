/*
 * Wraps a file dialog in a loop that resolves the typed name through ResolveSaveTarget and asks
 * before replacing an existing file. The last accepted path and type are kept between calls, so
 * each Ask reopens where the previous save went.
 */
#include "presentation/saving/SavePathDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

namespace tsc {

SavePathDialog::SavePathDialog(QFileDialog* dialog, QList<SaveType> types, const QString& allFiles,
                               QString title)
    : m_dialog(dialog), m_types(std::move(types)), m_title(std::move(title)) {
    QStringList filters;
    for (const SaveType& type : m_types)
        filters.append(type.filter);
    if (!allFiles.isEmpty())
        filters.append(allFiles);
    m_dialog->setNameFilters(filters);
}

std::optional<SaveTarget> SavePathDialog::Ask() {
    // The type first: choosing a type changes the suffix of the name shown.
    m_dialog->selectNameFilter(m_filter.isEmpty() ? m_types.value(0).filter : m_filter);
    m_dialog->selectFile(m_path);
    for (;;) {
        if (m_dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        const SaveTarget target = ResolveSaveTarget(m_dialog->selectedFiles().value(0), m_types,
                                                    m_dialog->selectedNameFilter());
        // Stored before the existence check, so that after a "No" the dialog reopens on the
        // resolved name, with its extension added.
        m_path = target.path;
        m_filter = m_types.value(target.type).filter;
        if (!QFileInfo::exists(target.path))
            return target;
        const auto answer = QMessageBox::question(
            nullptr, m_title,
            QStringLiteral("ファイル「%1」は既にあります。置き換えますか?").arg(target.path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return target;
        // The filter is selected before the file again, so that the new type does not change the
        // suffix of the name just restored.
        m_dialog->selectNameFilter(m_filter);
        m_dialog->selectFile(m_path);
    }
}

}  // namespace tsc
