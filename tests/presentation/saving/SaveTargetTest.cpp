#include "presentation/saving/SaveTarget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tsc {
namespace {

const QString kText = QStringLiteral("テキスト ファイル (*.txt)");
const QString kCsv = QStringLiteral("CSV ファイル (*.csv)");
const QString kAll = QStringLiteral("すべてのファイル (*)");
const QString kPng = QStringLiteral("PNG 画像 (*.png)");
const QString kPdf = QStringLiteral("PDF 文書 (*.pdf)");

const QList<SaveType> kListing = {{kText, "txt"}, {kCsv, "csv"}};
const QList<SaveType> kImage = {{kPng, "png"}, {kPdf, "pdf"}};

struct Case {
    const QList<SaveType>* types;
    const char* path;
    const QString* chosen;
    const char* saved;
    int type;
};

const Case kCases[] = {
    // A known extension chooses, in any case, whatever type was chosen.
    {&kListing, "/d/out.txt", &kText, "/d/out.txt", 0},
    {&kListing, "/d/out.txt", &kCsv, "/d/out.txt", 0},
    {&kListing, "/d/out.CSV", &kText, "/d/out.CSV", 1},
    {&kImage, "/d/a.Png", &kPdf, "/d/a.Png", 0},
    {&kImage, "/d/a.pdf", &kPng, "/d/a.pdf", 1},
    // No extension: the chosen type, and its extension added.
    {&kListing, "/d/out", &kCsv, "/d/out.csv", 1},
    {&kImage, "/d/a", &kPdf, "/d/a.pdf", 1},
    {&kListing, "/d/out.", &kCsv, "/d/out.csv", 1},
    // "All files" is no type: the first one.
    {&kListing, "/d/out", &kAll, "/d/out.txt", 0},
    // An unknown extension is the user's: kept, with the chosen type.
    {&kListing, "/d/out.dat", &kCsv, "/d/out.dat", 1},
    {&kListing, "/d/out.dat", &kAll, "/d/out.dat", 0},
    // Dots in folders and hidden names are no extension.
    {&kListing, "/d.csv/out", &kText, "/d.csv/out.txt", 0},
    {&kListing, "/d/.csv", &kText, "/d/.csv.txt", 0},
};

TEST(ResolveSaveTarget, NameThenChosenType) {
    for (const Case& c : kCases) {
        const SaveTarget target = ResolveSaveTarget(QString::fromUtf8(c.path), *c.types, *c.chosen);
        EXPECT_EQ(target.path.toStdString(), c.saved) << c.path << " " << c.chosen->toStdString();
        EXPECT_EQ(target.type, c.type) << c.path << " " << c.chosen->toStdString();
    }
}

TEST(WriteAtomically, ReplacesWholeOrLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    EXPECT_EQ(WriteAtomically(path, "first\n"), QString());
    EXPECT_EQ(WriteAtomically(path, "second\n"), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});

    const QString reason = WriteAtomically(dir.filePath(QStringLiteral("no/out.txt")), "x");
    EXPECT_EQ(reason, QStringLiteral("保存先のフォルダがありません"));
}

}  // namespace
}  // namespace tsc
