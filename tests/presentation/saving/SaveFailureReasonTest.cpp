#include "presentation/saving/SaveFailureReason.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

namespace tsc {
namespace {

// The reason comes after a Japanese lead-in in the error box, so it must be
// Japanese too; Qt's English text may only stay as a detail.
TEST(SaveFailureReasonTest, NamesTheUsualCausesInJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
    const struct {
        QString name;
        QString reason;  // empty: any reason in Japanese with Qt's detail
    } cases[] = {
        {QStringLiteral("missing/fit.csv"), QStringLiteral("保存先のフォルダがありません")},
        {QStringLiteral("taken.csv"), QStringLiteral("同じ名前のフォルダがあります")},
        // A name beyond the file system's limit.
        {QString(300, u'n'), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.left(20).toStdString());
        const QString path = dir.filePath(c.name);
        QSaveFile file(path);
        // Qt may open an unnamed file and fail only when giving it the name.
        ASSERT_FALSE(file.open(QIODevice::WriteOnly) && file.commit());
        const QString reason = SaveFailureReason(path, file);
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(c.reason.toStdString(), reason.toStdString());
        } else {
            EXPECT_TRUE(reason.startsWith(QStringLiteral("書き込めませんでした (")) &&
                        reason.size() > 13)
                << reason.toStdString();
        }
    }
}

}  // namespace
}  // namespace tsc
