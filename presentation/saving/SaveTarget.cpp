#include "presentation/saving/SaveTarget.h"

#include <QSaveFile>

#include "presentation/saving/SaveFailureReason.h"

namespace tsc {

namespace {

// The extension of the file's name, without the dot; empty for none. A name
// that starts with its only dot (".csv") has none: the dot hides the file.
QString ExtensionOf(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

int TypeWithExtension(const QList<SaveType>& types, const QString& extension) {
    for (int i = 0; i < types.size(); ++i)
        if (extension.compare(types[i].extension, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TypeWithFilter(const QList<SaveType>& types, const QString& filter) {
    for (int i = 0; i < types.size(); ++i)
        if (types[i].filter == filter)
            return i;
    return 0;
}

}  // namespace

SaveTarget ResolveSaveTarget(const QString& path, const QList<SaveType>& types,
                             const QString& chosenFilter) {
    const QString extension = ExtensionOf(path);
    if (!extension.isEmpty()) {
        const int named = TypeWithExtension(types, extension);
        if (named >= 0)
            return {path, named};
    }
    const int chosen = TypeWithFilter(types, chosenFilter);
    if (!extension.isEmpty() || types.isEmpty())
        return {path, chosen};
    // "out." has a dot already.
    const QString dot = path.endsWith(u'.') ? QString() : QStringLiteral(".");
    return {path + dot + types[chosen].extension, chosen};
}

QString WriteAtomically(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit())
        return {};
    // The unfinished temporary file goes with `file`; the old file was never touched.
    return SaveFailureReason(path, file);
}

}  // namespace tsc
