#include "fileio/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "SideFileWriter.h"

namespace zelkor {

namespace fileio {

namespace {

// How many links a user's path may pass through, as the kernel allows.
constexpr int kMaximumLinkHops = 40;
// How many random side names are tried before the folder is given up on.
constexpr int kSideNameAttempts = 100;

// The file a user's path finally names: the end of its chain of links, or
// the path itself.
std::optional<QString> FollowLinks(const QString& path) {
    QString target = path;
    for (int hop = 0; hop < kMaximumLinkHops; ++hop) {
        const QFileInfo info(target);
        if (!info.isSymLink()) return target;
        target = info.symLinkTarget();
    }
    return std::nullopt;
}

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
// why it cannot (a full disk, a file-size limit).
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

// Makes the rename itself durable; a folder that cannot be synced leaves the
// file in place all the same, so this is not a failure of the write.
void SyncFolder(int folder, const QByteArray& finalName) {
    if (folder != AT_FDCWD) {
        ::fsync(folder);
        return;
    }
    const QByteArray path =
        QFile::encodeName(QFileInfo(QFile::decodeName(finalName)).absolutePath());
    const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

FileWriteFailure FailureOf(int number) {
    return FileWriteFailure{number, QString::fromLocal8Bit(std::strerror(number))};
}

std::optional<FileWriteFailure> WriteAndRename(int folder, const QByteArray& finalName,
                                               const QByteArray& bytes, const struct stat* replaced,
                                               bool durable) {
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
        // set-group bits, which the permissions then put back.
        TakeOwnership(descriptor, *replaced);
        if (::fchmod(descriptor, replaced->st_mode & 07777) != 0) return giveUp(errno);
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

}  // namespace fileio

using fileio::FailureOf;

std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // A rename would replace a link with a plain file; writing to the link's
    // target keeps the user's link where it is.
    const std::optional<QString> target = fileio::FollowLinks(path);
    if (!target) return FailureOf(ELOOP);

    const QByteArray name = QFile::encodeName(*target);
    struct stat existing {};
    const bool replacing = ::stat(name.constData(), &existing) == 0;
    if (replacing) {
        // A folder, a device or a pipe is never swapped for a plain file.
        if (S_ISDIR(existing.st_mode)) return FailureOf(EISDIR);
        if (!S_ISREG(existing.st_mode)) return FailureOf(ENOTSUP);
    }
    return fileio::WriteAndRename(AT_FDCWD, name, bytes, replacing ? &existing : nullptr, true);
}

}  // namespace zelkor
