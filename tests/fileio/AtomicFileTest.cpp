// The atomic writer: replacing a file in place, links, and failures that
// must leave the old file byte for byte, a really full disk among them.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

#include "fileio/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"

namespace zelkor {
namespace {

using testing::AnswerOfAChild;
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

// ---- What a save keeps besides the content: ACL and extended attributes ----

// An access ACL as the system stores it (system.posix_acl_access): the
// owner's, one named user's, the group's, the mask and the others' rights
// (each 0 to 7). The mode's group bits show the mask.
QByteArray AccessAcl(unsigned owner, uid_t namedUser, unsigned named, unsigned group, unsigned mask,
                     unsigned others) {
    QByteArray acl;
    const auto put = [&acl](quint32 value, int bytes) {
        for (int byte = 0; byte < bytes; ++byte) acl.append(char((value >> (8 * byte)) & 0xff));
    };
    constexpr quint32 kNoId = 0xffffffff;
    put(2, 4);  // the format's version
    const quint32 entries[][3] = {{0x01, owner, kNoId},
                                  {0x02, named, namedUser},
                                  {0x04, group, kNoId},
                                  {0x10, mask, kNoId},
                                  {0x20, others, kNoId}};
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

// The value of attribute `name` of the file at `path` (never through a
// link), or nullopt when it has none.
std::optional<QByteArray> Attribute(const QString& path, const char* name) {
    const QByteArray file = QFile::encodeName(path);
    QByteArray value(65536, '\0');
    const ssize_t size = ::lgetxattr(file.constData(), name, value.data(), size_t(value.size()));
    if (size < 0) return std::nullopt;
    value.truncate(size);
    return value;
}

bool SetAttribute(const QString& path, const char* name, const QByteArray& value) {
    return ::lsetxattr(QFile::encodeName(path).constData(), name, value.constData(),
                       size_t(value.size()), 0) == 0;
}

// A file another user owns, 0640 with an ACL that also lets `nobody` read
// and write (so its mode shows 0660, the group's own entry staying r--), an
// attribute any owner may set and one only root may.
TEST(AtomicFileAttributes, RootKeepsTheAclAndEveryAttribute) {
    if (::geteuid() != 0) GTEST_SKIP() << "trusted attributes and other users' files need root";
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.mct");
    Put(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    const QByteArray acl = AccessAcl(6, kUnprivilegedUser, 6, 4, 6, 0);
    if (!SetAttribute(path, kAccessAcl, acl))
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    ASSERT_TRUE(SetAttribute(path, "user.x", "keep"));
    ASSERT_TRUE(SetAttribute(path, "trusted.x", "root's"));
    const std::optional<Ownership> before = OwnershipOf(path);
    ASSERT_EQ(before->permissions, 0660u);

    EXPECT_EQ(WriteFileAtomically(path, "new"), std::nullopt);

    EXPECT_EQ(Contents(path), "new");
    // The group's bits are still the ACL's mask, and the group's own entry
    // still r--: the ACL is the old one, byte for byte.
    EXPECT_EQ(OwnershipOf(path), before);
    EXPECT_EQ(Attribute(path, kAccessAcl), acl);
    EXPECT_EQ(Attribute(path, "user.x"), QByteArray("keep"));
    EXPECT_EQ(Attribute(path, "trusted.x"), QByteArray("root's"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.mct"});
}

// A user saving a file of their own keeps its ACL and the attributes a user
// may set; the one only root may set is not the user's to keep, and the
// save goes on without it.
TEST(AtomicFileAttributes, AUserKeepsWhatAUserMaySet) {
    if (::geteuid() != 0) GTEST_SKIP() << "the test needs root to set a trusted attribute";
    QTemporaryDir folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString path = folder.filePath("mine.vle");
    Put(path, "old");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), kUnprivilegedUser, kUnprivilegedGroup), 0);
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    const QByteArray acl = AccessAcl(6, kOtherUser, 4, 0, 4, 0);
    if (!SetAttribute(path, kAccessAcl, acl))
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    ASSERT_TRUE(SetAttribute(path, "user.x", "keep"));
    ASSERT_TRUE(SetAttribute(path, "trusted.x", "root's"));
    const std::optional<Ownership> before = OwnershipOf(path);

    const QByteArray answer = AnswerOfAChild([&]() -> QByteArray {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 ||
            ::setuid(kUnprivilegedUser) != 0)
            return QByteArray("cannot drop privileges: ") + std::strerror(errno);
        return AnswerOfSave(path, "new");
    });

    ASSERT_EQ(answer.toStdString(), "ok");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(OwnershipOf(path), before);
    EXPECT_EQ(Attribute(path, kAccessAcl), acl);
    EXPECT_EQ(Attribute(path, "user.x"), QByteArray("keep"));
    EXPECT_EQ(Attribute(path, "trusted.x"), std::nullopt);
}

// A file its owner may write but not read: its ACL needs no read permission
// and is kept all the same, so the group gets no more than it had.
TEST(AtomicFileAttributes, AnUnreadableFileKeepsItsAcl) {
    if (::geteuid() != 0) GTEST_SKIP() << "the test needs root to hand the file to another user";
    QTemporaryDir folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString path = folder.filePath("drop.mct");
    Put(path, "old");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kUnprivilegedUser, kUnprivilegedGroup),
              0);
    // -w- for the owner, rw- for another user, r-- for the group under a
    // mask of rw-: the mode shows 0260.
    const QByteArray acl = AccessAcl(2, kOtherUser, 6, 4, 6, 0);
    if (!SetAttribute(path, kAccessAcl, acl))
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    const std::optional<Ownership> before = OwnershipOf(path);
    ASSERT_EQ(before->permissions, 0260u);

    const QByteArray answer = AnswerOfAChild([&]() -> QByteArray {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 ||
            ::setuid(kUnprivilegedUser) != 0)
            return QByteArray("cannot drop privileges: ") + std::strerror(errno);
        if (::access(QFile::encodeName(path).constData(), R_OK) == 0) return "readable";
        return AnswerOfSave(path, "new");
    });

    ASSERT_EQ(answer.toStdString(), "ok");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(OwnershipOf(path), before);
    EXPECT_EQ(Attribute(path, kAccessAcl), acl);
}

// A file without an ACL stays without one, also where the folder's default
// ACL would give a new file one: the save grants nobody new rights.
TEST(AtomicFileAttributes, AFileWithoutAnAclGetsNoneFromItsFolder) {
    QTemporaryDir folder;
    const QString path = folder.filePath("plain.mct");
    Put(path, "old");
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray defaultAcl = AccessAcl(7, kUnprivilegedUser, 6, 5, 7, 5);
    if (!SetAttribute(folder.path(), kDefaultAcl, defaultAcl))
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    ASSERT_EQ(Attribute(path, kAccessAcl), std::nullopt);

    EXPECT_EQ(WriteFileAtomically(path, "new"), std::nullopt);

    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Attribute(path, kAccessAcl), std::nullopt);
    EXPECT_EQ(OwnershipOf(path)->permissions, 0640u);
}

// A file system that holds no attributes at all saves as any other.
TEST(AtomicFileAttributes, AFileSystemWithoutAttributesIsNoFailure) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a ramfs needs root";
    QTemporaryDir folder;
    const QByteArray mountPoint = QFile::encodeName(folder.path());
    if (::mount("ramfs", mountPoint.constData(), "ramfs", MS_NOSUID | MS_NODEV, nullptr) != 0)
        GTEST_SKIP() << "cannot mount a ramfs: " << std::strerror(errno);
    const QString path = folder.filePath("a.mct");
    Put(path, "old");
    EXPECT_FALSE(SetAttribute(path, "user.x", "keep"));
    EXPECT_EQ(errno, ENOTSUP);
    const auto saved = WriteFileAtomically(path, "new");
    const QByteArray contents = Contents(path);
    ::umount2(mountPoint.constData(), MNT_DETACH);
    EXPECT_EQ(saved, std::nullopt);
    EXPECT_EQ(contents, "new");
}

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

// ---- Which links a save follows ----

// Who owns the parts of a sticky folder that anyone may write to, as /tmp.
struct StickyLinkCase {
    const char* name;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const StickyLinkCase& c, std::ostream* out) { *out << c.name; }

class AtomicFileStickyFolder : public ::testing::TestWithParam<StickyLinkCase> {};

// Root saves to a name in a sticky folder where a link stands that points
// at a file of root's: the link is followed only when the system's own rule
// for such folders would follow it, whatever the system is set to.
TEST_P(AtomicFileStickyFolder, FollowsOnlyALinkOfTheSaverOrTheFolderOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
    const StickyLinkCase& c = GetParam();
    QTemporaryDir root;
    const QString shared = root.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    const QByteArray sharedName = QFile::encodeName(shared);
    ASSERT_EQ(::chown(sharedName.constData(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(sharedName.constData(), 01777), 0);
    const QString target = root.filePath("roots.conf");
    Put(target, "root's");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    const QString link = shared + "/proj.mct";
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner), 0);
    // The same rule holds for a link to a folder on the way.
    const QString folderLink = shared + "/projects";
    ASSERT_TRUE(QFile::link(root.path(), folderLink));
    ASSERT_EQ(::lchown(QFile::encodeName(folderLink).constData(), c.linkOwner, c.linkOwner), 0);

    for (const QString& path : {link, folderLink + "/roots.conf"}) {
        SCOPED_TRACE(path.toStdString());
        Put(target, "root's");
        const QByteArray answer = AnswerOfSave(path, "saved");
        if (c.followed) {
            EXPECT_EQ(answer.toStdString(), "ok");
            EXPECT_EQ(Contents(target), "saved");
            EXPECT_EQ(OwnershipOf(target)->permissions, 0600u);
        } else {
            EXPECT_EQ(answer.toStdString(), std::to_string(EACCES) + " Permission denied");
            EXPECT_EQ(Contents(target), "root's");
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                         QDir::NoDotAndDotDot),
                  QStringList({"proj.mct", "projects"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, AtomicFileStickyFolder,
    ::testing::Values(StickyLinkCase{"PlantedByAnotherUser", 0, kOtherUser, false},
                      StickyLinkCase{"TheSaversOwn", 0, 0, true},
                      StickyLinkCase{"TheFolderOwners", kOtherUser, kOtherUser, true},
                      StickyLinkCase{"NeitherInAnotherUsersFolder", kOtherUser, kUnprivilegedUser,
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside such folders links are followed as ever, relative ones from the
// folder they lie in, chains too; a loop fails as the system's does.
TEST(AtomicFile, FollowsLinksAsTheSystemDoes) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("data/projects"));
    const QString target = root.filePath("data/projects/real.mct");
    Put(target, "old");
    ASSERT_TRUE(QFile::link("projects/real.mct", root.filePath("data/relative.mct")));
    ASSERT_EQ(::symlink("data/relative.mct", QFile::encodeName(root.filePath("chain.mct"))), 0);
    ASSERT_EQ(::symlink("data", QFile::encodeName(root.filePath("shortcut"))), 0);
    ASSERT_EQ(::symlink("loop.mct", QFile::encodeName(root.filePath("loop.mct"))), 0);

    for (const char* path : {"chain.mct", "shortcut/relative.mct", "shortcut/../data/relative.mct",
                             "data/projects/../projects/./real.mct"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(AnswerOfSave(root.filePath(path), path).toStdString(), "ok");
        EXPECT_EQ(Contents(target), path);
    }
    EXPECT_EQ(AnswerOfSave(root.filePath("loop.mct"), "new").toStdString(),
              std::to_string(ELOOP) + " Too many levels of symbolic links");
    EXPECT_EQ(AnswerOfSave(root.filePath("data/projects/"), "new").toStdString(),
              std::to_string(EISDIR) + " Is a directory");
    EXPECT_EQ(QDir(root.filePath("data/projects")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"real.mct"});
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

// What WriteFileAtomically answered in a child under a file-size limit,
// SIGXFSZ ignored as the programs ignore it first thing in main.
QByteArray WriteUnderSizeLimit(rlim_t limit, const QString& path, const QByteArray& bytes) {
    return AnswerOfAChild([&]() -> QByteArray {
        testing::RestoreFileSizeSignal();
        IgnoreFileSizeLimitSignal();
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

// Without that setting the same limit ends the process part way through
// the write: the program would vanish and leave its side file behind.
TEST(AtomicFile, ASizeLimitEndsAProcessThatKeepsTheSignal) {
    QTemporaryDir folder;
    const QString path = folder.filePath("old.mct");
    Put(path, "old");
    const QByteArray answer = AnswerOfAChild([&]() -> QByteArray {
        testing::RestoreFileSizeSignal();
        testing::FileSizeLimit limited(512);
        if (!limited.Active()) return "no limit";
        return AnswerOfSave(path, QByteArray(2900, 'n'));
    });
    EXPECT_EQ(answer, "ended by signal " + QByteArray::number(SIGXFSZ));
    EXPECT_EQ(Contents(path), "old");
}

}  // namespace
}  // namespace zelkor
