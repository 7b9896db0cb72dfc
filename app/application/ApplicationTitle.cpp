#include "app/application/ApplicationTitle.h"

#include <QCoreApplication>

namespace tsc::app {

QString TitleFromExecutablePath(const QString& executablePath) {
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // A first character outside the basic plane is two UTF-16 units; it stays whole.
    const qsizetype firstLength = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

QString ApplicationTitle() {
    static const QString title = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
    return title;
}

}  // namespace tsc::app
