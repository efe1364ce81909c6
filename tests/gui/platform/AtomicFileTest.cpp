#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "gui/platform/AtomicFile.h"

namespace zelkor {
namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(AtomicFile, ReplacesTheContentAndKeepsThePermissions) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.mct");
    Put(path, "old");
    const auto privateFile = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path, privateFile));
    EXPECT_EQ(WriteFileAtomically(path, "new\r\n"), std::nullopt);
    EXPECT_EQ(Contents(path), "new\r\n");
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(path.toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Nothing else is left in the folder, and no fixed side file is used.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.mct"});
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
    QTemporaryDir folder;
    const QString target = folder.filePath("real.vle");
    const QString link = folder.filePath("link.vle");
    Put(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(WriteFileAtomically(link, "new"), std::nullopt);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Contents(target), "new");
}

TEST(AtomicFile, FailureLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir folder;
    // A folder where the file should be cannot be replaced by a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.mct"));
    const auto failure = WriteFileAtomically(folder.filePath("taken.mct"), "new");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->number, 0);
    EXPECT_FALSE(failure->description.isEmpty());
    EXPECT_TRUE(QFileInfo(folder.filePath("taken.mct")).isDir());
    // A file the user already has is not touched by a failed write elsewhere.
    const QString existing = folder.filePath("keep.mct");
    Put(existing, "keep");
    EXPECT_TRUE(WriteFileAtomically(folder.filePath("missing/x.mct"), "new").has_value());
    EXPECT_EQ(Contents(existing), "keep");
}

}  // namespace
}  // namespace zelkor
