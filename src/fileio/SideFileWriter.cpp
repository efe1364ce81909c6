#include "fileio/SideFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace zelkor::fileio {

namespace {

// How many random side names are tried before the folder is given up on.
constexpr int kSideNameAttempts = 100;
// The extended attribute that holds a file's access ACL.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// Creates a new file with a random name beside `finalName` in `folder`,
// never through a link and never over anything that stands there; its
// descriptor and name.
std::optional<FileWriteFailure> CreateSideFile(int folder, const QByteArray& finalName,
                                               int& descriptor, QByteArray& sideName) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray base = finalName + '.';
    for (int attempt = 0; attempt < kSideNameAttempts; ++attempt) {
        sideName = base;
        for (int letter = 0; letter < 6; ++letter)
            sideName += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        // 0666 lets the user's umask decide, as for any file the user makes.
        descriptor = ::openat(folder, sideName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) return std::nullopt;
        if (errno != EEXIST) return FailureOf(errno);
    }
    return FailureOf(EEXIST);
}

// Writes every byte, going on after a partial write until the system says
// why it cannot: a full disk (ENOSPC), or a file-size limit (EFBIG, with
// SIGXFSZ ignored as each program does at start).
bool WriteAll(int descriptor, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Gives the new file the replaced file's owner and group. Only a privileged
// process may give a file away; any other keeps at least the group when it
// belongs to it, and otherwise the file stays the saving user's, as a
// careful editor leaves it: the save itself goes on either way.
void TakeOwnership(int descriptor, const struct stat& replaced) {
    struct stat made {};
    if (::fstat(descriptor, &made) == 0 && made.st_uid == replaced.st_uid &&
        made.st_gid == replaced.st_gid)
        return;
    if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) == 0) return;
    static_cast<void>(::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid));
}

// A list of attribute names or an attribute's value, read by `read(buffer,
// size)` as the xattr calls read them: asked for its size first, and asked
// again should it grow in between. nullopt with errno set on a failure.
template <typename Read>
std::optional<QByteArray> ReadGrowing(const Read& read) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        QByteArray buffer(size, '\0');
        const ssize_t got = size == 0 ? 0 : read(buffer.data(), static_cast<size_t>(size));
        if (got >= 0) {
            buffer.truncate(got);
            return buffer;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    errno = ERANGE;
    return std::nullopt;
}

// Whether a failure to read or set an attribute only means that this
// process may not have it: trusted.* without privilege, a security label the
// system's policy keeps to itself, a file system without attributes.
bool ProcessMayNotHaveIt(int number) {
    return number == EPERM || number == EACCES || number == ENOTSUP;
}

// Puts the extended attributes of the replaced file `from` on the new file
// `to`, after its permissions: the access ACL byte for byte, so that its
// mask (which the permissions' group bits stood for) stays as it was, and
// every other attribute the process may set. An access ACL the new file
// took from its folder's default ACL goes when the replaced file had none.
// 0, or the error number that fails the write.
int CopyAttributes(const ReplacedFile& from, int to) {
    // An O_PATH handle takes no xattr calls of its own; its /proc entry
    // leads to the very file it holds.
    const QByteArray handlePath = "/proc/self/fd/" + QByteArray::number(from.descriptor);
    const auto list = [&](char* buffer, size_t size) {
        return from.readable ? ::flistxattr(from.descriptor, buffer, size)
                             : ::listxattr(handlePath.constData(), buffer, size);
    };
    const auto get = [&](const char* name, char* buffer, size_t size) {
        return from.readable ? ::fgetxattr(from.descriptor, name, buffer, size)
                             : ::getxattr(handlePath.constData(), name, buffer, size);
    };
    const std::optional<QByteArray> names = ReadGrowing(list);
    if (!names) return errno == ENOTSUP ? 0 : errno;
    bool hadAccessAcl = false;
    for (qsizetype start = 0; start < names->size();) {
        const char* name = names->constData() + start;
        start += qsizetype(std::strlen(name)) + 1;
        const bool acl = std::strcmp(name, kAccessAcl) == 0;
        hadAccessAcl = hadAccessAcl || acl;
        const std::optional<QByteArray> value =
            ReadGrowing([&](char* buffer, size_t size) { return get(name, buffer, size); });
        if (!value) {
            if (errno == ENODATA || (!acl && ProcessMayNotHaveIt(errno))) continue;
            return errno;
        }
        if (::fsetxattr(to, name, value->constData(), size_t(value->size()), 0) == 0) continue;
        // Without its ACL the file would hand the mask's rights to its group:
        // that fails the write, as no room for an attribute does.
        if (acl || !ProcessMayNotHaveIt(errno)) return errno;
    }
    if (!hadAccessAcl && ::fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
        return errno;
    return 0;
}

// Makes the rename itself durable; a folder that cannot be synced leaves the
// file in place all the same, so this is not a failure of the write.
void SyncFolder(int folder, const QByteArray& finalName) {
    QByteArray where = ".";
    if (folder == AT_FDCWD) {
        const qsizetype slash = finalName.lastIndexOf('/');
        if (slash == 0) where = "/";
        if (slash > 0) where = finalName.left(slash);
    }
    const int descriptor = ::openat(folder, where.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

FileWriteFailure FailureOf(int number) {
    return FileWriteFailure{number, QString::fromLocal8Bit(std::strerror(number))};
}

std::optional<FileWriteFailure> WriteAndRename(int folder, const QByteArray& finalName,
                                               const QByteArray& bytes,
                                               const ReplacedFile* replaced, bool durable) {
    int descriptor = -1;
    QByteArray sideName;
    if (auto failure = CreateSideFile(folder, finalName, descriptor, sideName)) return failure;

    const auto giveUp = [&](int number) {
        if (descriptor >= 0) ::close(descriptor);
        ::unlinkat(folder, sideName.constData(), 0);
        return FailureOf(number);
    };
    if (replaced) {
        // The owner first: giving a file away clears its set-user and
        // set-group bits, which the permissions then put back; the ACL last,
        // as the permissions would otherwise overwrite its mask.
        TakeOwnership(descriptor, replaced->status);
        if (::fchmod(descriptor, replaced->status.st_mode & 07777) != 0) return giveUp(errno);
        if (replaced->descriptor >= 0) {
            if (const int number = CopyAttributes(*replaced, descriptor)) return giveUp(number);
        }
    }
    if (!WriteAll(descriptor, bytes)) return giveUp(errno);
    // The data reaches the disk before the name does, so a crash right after
    // the save cannot leave an empty or short file under the user's name.
    if (durable && ::fsync(descriptor) != 0) return giveUp(errno);
    const int closed = ::close(descriptor);
    descriptor = -1;
    if (closed != 0) return giveUp(errno);
    if (::renameat(folder, sideName.constData(), folder, finalName.constData()) != 0)
        return giveUp(errno);
    if (durable) SyncFolder(folder, finalName);
    return std::nullopt;
}

}  // namespace zelkor::fileio
