// The atomic writer: replacing a file in place, links, and failures that
// must leave the old file byte for byte, a really full disk among them.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "fileio/AtomicFile.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"

namespace zelkor {
namespace {

using testing::Contents;
using testing::Put;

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

// What `work` answered in a forked child, or why the child could not answer.
// Only the plain writer runs there, nothing of Qt's GUI.
QByteArray AnswerOfAChild(const std::function<QByteArray()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray answer = work();
        const ssize_t written = ::write(channel[1], answer.constData(), answer.size());
        ::_exit(written == answer.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char chunk[256];
    ssize_t got = 0;
    while ((got = ::read(channel[0], chunk, sizeof chunk)) > 0) answer.append(chunk, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "the child failed: " + answer;
    return answer;
}

// "ok", or the number and text of the failure WriteFileAtomically gave.
QByteArray AnswerOfSave(const QString& path, const QByteArray& bytes) {
    const auto failure = WriteFileAtomically(path, bytes);
    if (!failure) return "ok";
    return QByteArray::number(failure->number) + ' ' + failure->description.toUtf8();
}

// The owner, group and permissions a saved file has.
struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t permissions;
};

std::optional<Ownership> OwnershipOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return Ownership{status.st_uid, status.st_gid, status.st_mode & 07777};
}

void PrintTo(const Ownership& o, std::ostream* out) {
    *out << o.owner << ':' << o.group << " 0" << std::oct << o.permissions << std::dec;
}

bool operator==(const Ownership& a, const Ownership& b) {
    return a.owner == b.owner && a.group == b.group && a.permissions == b.permissions;
}

// Users and groups that need not exist on the machine: a file may belong to
// any number.
constexpr uid_t kOtherUser = 1000;
constexpr gid_t kOtherGroup = 1000;
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;
constexpr gid_t kSharedGroup = 4242;   // the unprivileged saver belongs to it
constexpr gid_t kForeignGroup = 4243;  // and not to this one

struct OwnershipCase {
    const char* name;
    Ownership before;
    Ownership after;
};

void PrintTo(const OwnershipCase& c, std::ostream* out) { *out << c.name; }

class AtomicFileSavedByRoot : public ::testing::TestWithParam<OwnershipCase> {};

// A privileged save hands the new file to the old file's owner and group; a
// set-group bit that giving the file away clears is put back.
TEST_P(AtomicFileSavedByRoot, KeepsOwnerGroupAndPermissions) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const OwnershipCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.mct");
    Put(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), c.before.owner, c.before.group), 0);
    ASSERT_EQ(::chmod(name.constData(), c.before.permissions), 0);

    EXPECT_EQ(WriteFileAtomically(path, "new"), std::nullopt);

    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(OwnershipOf(path), c.after);
}

INSTANTIATE_TEST_SUITE_P(Owners, AtomicFileSavedByRoot,
                         ::testing::Values(OwnershipCase{"OtherUsersPrivateFile",
                                                         {kOtherUser, kOtherGroup, 0640},
                                                         {kOtherUser, kOtherGroup, 0640}},
                                           OwnershipCase{"SetGroupProgram",
                                                         {kOtherUser, kOtherGroup, 02750},
                                                         {kOtherUser, kOtherGroup, 02750}}),
                         [](const auto& info) { return std::string(info.param.name); });

class AtomicFileSavedWithoutPrivilege : public ::testing::TestWithParam<OwnershipCase> {};

// A save by a user who may not give files away: the file becomes the
// saver's, keeps its group where the saver belongs to that group, and is
// saved all the same where not.
TEST_P(AtomicFileSavedWithoutPrivilege, KeepsTheGroupItMayAndSavesAnyway) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to set up a user with a group of its own choosing";
    const OwnershipCase& c = GetParam();
    QTemporaryDir folder;
    const QByteArray folderName = QFile::encodeName(folder.path());
    // The unprivileged saver may make and rename files in the folder.
    ASSERT_EQ(::chmod(folderName.constData(), 0777), 0);
    const QString path = folder.filePath("shared.mct");
    Put(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), c.before.owner, c.before.group), 0);
    ASSERT_EQ(::chmod(name.constData(), c.before.permissions), 0);

    const QByteArray answer = AnswerOfAChild([&]() -> QByteArray {
        const gid_t groups[] = {kSharedGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(kUnprivilegedGroup) != 0 ||
            ::setuid(kUnprivilegedUser) != 0)
            return QByteArray("cannot drop privileges: ") + std::strerror(errno);
        return AnswerOfSave(path, "new");
    });

    ASSERT_EQ(answer.toStdString(), "ok");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(OwnershipOf(path), c.after);
}

INSTANTIATE_TEST_SUITE_P(Owners, AtomicFileSavedWithoutPrivilege,
                         ::testing::Values(OwnershipCase{"GroupTheSaverBelongsTo",
                                                         {0, kSharedGroup, 0660},
                                                         {kUnprivilegedUser, kSharedGroup, 0660}},
                                           OwnershipCase{
                                               "GroupTheSaverDoesNotBelongTo",
                                               {0, kForeignGroup, 0666},
                                               {kUnprivilegedUser, kUnprivilegedGroup, 0666}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save makes a new file under the saved name: another hard link to the old
// file keeps the old content.
TEST(AtomicFile, AnotherHardLinkKeepsTheOldContent) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a.mct");
    const QString other = folder.filePath("other-name.mct");
    Put(path, "old");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    EXPECT_EQ(WriteFileAtomically(path, "new"), std::nullopt);
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Contents(other), "old");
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
    // Nor is a pipe swapped for a plain file.
    const QString pipe = folder.filePath("pipe.mct");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto onPipe = WriteFileAtomically(pipe, "new");
    ASSERT_TRUE(onPipe.has_value());
    EXPECT_EQ(onPipe->description, "Operation not supported");
    EXPECT_EQ(std::filesystem::status(pipe.toStdString()).type(), std::filesystem::file_type::fifo);
    // A file the user already has is not touched by a failed write elsewhere.
    const QString existing = folder.filePath("keep.mct");
    Put(existing, "keep");
    EXPECT_TRUE(WriteFileAtomically(folder.filePath("missing/x.mct"), "new").has_value());
    EXPECT_EQ(Contents(existing), "keep");
}

// A full disk, made real in two ways: a 64 KiB tmpfs filled up with a filler
// file, and a file-size limit set in a child process.
enum class Fault { FullTmpfs, SizeLimit };

struct FullDiskCase {
    const char* name;
    Fault fault;
    qint64 room;       // bytes left on the tmpfs, or the size limit
    qsizetype length;  // of the new content
    int number;        // the error expected, 0 when the new content fits
    const char* description;
};

// What WriteFileAtomically answered in a child under a file-size limit.
QByteArray WriteUnderSizeLimit(rlim_t limit, const QString& path, const QByteArray& bytes) {
    return AnswerOfAChild([&]() -> QByteArray {
        testing::FileSizeLimit limited(limit);
        if (!limited.Active()) return "no limit";
        return AnswerOfSave(path, bytes);
    });
}

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class AtomicFileOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(AtomicFileOnAFullDisk, KeepsTheOldFileByteForByteAndSaysWhy) {
    const FullDiskCase& c = GetParam();
    const QByteArray oldBytes(3000, 'o');
    const QByteArray newBytes(c.length, 'n');
    QByteArray answer;
    QStringList expectedFiles{"old.mct"};

    std::unique_ptr<testing::SmallTmpfs> tmpfs;
    QTemporaryDir ordinary;
    QString path = ordinary.filePath("old.mct");
    if (c.fault == Fault::FullTmpfs) {
        tmpfs = std::make_unique<testing::SmallTmpfs>(64);
        if (!tmpfs->Mounted()) GTEST_SKIP() << "cannot mount a tmpfs: " << tmpfs->WhyNotMounted();
        path = tmpfs->FilePath("old.mct");
        Put(path, oldBytes);
        ASSERT_TRUE(tmpfs->Fill(c.room));
        expectedFiles.prepend(testing::SmallTmpfs::kFillerName);
        answer = AnswerOfSave(path, newBytes);
    } else {
        Put(path, oldBytes);
        answer = WriteUnderSizeLimit(c.room, path, newBytes);
    }

    const QByteArray after = Contents(path);
    if (c.number == 0) {
        EXPECT_EQ(answer.toStdString(), "ok");
        EXPECT_TRUE(after == newBytes) << after.size() << " bytes";
    } else {
        EXPECT_EQ(answer.toStdString(), std::to_string(c.number) + ' ' + c.description);
        EXPECT_TRUE(after == oldBytes) << after.size() << " bytes";
    }
    // No side file is left behind, whatever the outcome.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              expectedFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicFileOnAFullDisk,
    ::testing::Values(
        FullDiskCase{"FullTmpfs", Fault::FullTmpfs, 0, 2900, ENOSPC, "No space left on device"},
        FullDiskCase{"TmpfsWithAPageFreeTakingMore", Fault::FullTmpfs, 4096, 5000, ENOSPC,
                     "No space left on device"},
        FullDiskCase{"TmpfsWithAPageFreeTakingLess", Fault::FullTmpfs, 4096, 3000, 0, ""},
        FullDiskCase{"NoFileSizeAllowed", Fault::SizeLimit, 0, 2900, EFBIG, "File too large"},
        FullDiskCase{"SizeLimitBelowTheContent", Fault::SizeLimit, 4096, 5000, EFBIG,
                     "File too large"},
        FullDiskCase{"SizeLimitAboveTheContent", Fault::SizeLimit, 4096, 3000, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor
