/*
 * Picks the likeliest cause of a failed write, checking the folder before the file itself, and
 * falls back on the device's own error text.
 */
#include "presentation/saving/SaveFailureReason.h"

#include <QFileDevice>
#include <QFileInfo>

namespace tsc {

QString SaveFailureReason(const QString& path, const QFileDevice& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("保存先のフォルダがありません");
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダがあります");
    // Checked after the folder tests, so a missing folder or a folder standing in the file's place
    // is never reported as a lack of permission.
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("書き込みの権限がありません");
    return QStringLiteral("書き込めませんでした (%1)").arg(file.errorString());
}

}  // namespace tsc
