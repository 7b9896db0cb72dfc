#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes `contents` to the file `name` in `dir` and gives its path; a file that
// cannot be written shows up as a missing file in the test that reads it.
inline QString WriteFile(const QTemporaryDir& dir, const QString& name,
                         const QByteArray& contents) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}
