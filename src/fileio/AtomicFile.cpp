#include "fileio/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace zelkor {

namespace {

// How many links a user's path may pass through, as the kernel allows.
constexpr int kMaximumLinkHops = 40;
// How many random side names are tried before the folder is given up on.
constexpr int kSideNameAttempts = 100;

FileWriteFailure FailureOf(int number) {
    return FileWriteFailure{number, QString::fromLocal8Bit(std::strerror(number))};
}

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

// Creates a new file with a random name beside `finalPath`, never through a
// link and never over anything that stands there; its descriptor and name.
std::optional<FileWriteFailure> CreateSideFile(const QString& finalPath, int& descriptor,
                                               QByteArray& sideName) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray base = QFile::encodeName(finalPath) + '.';
    for (int attempt = 0; attempt < kSideNameAttempts; ++attempt) {
        sideName = base;
        for (int letter = 0; letter < 6; ++letter)
            sideName += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        // 0666 lets the user's umask decide, as for any file the user makes.
        descriptor = ::open(sideName.constData(),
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

// Makes the rename itself durable; a folder that cannot be synced leaves the
// file in place all the same, so this is not a failure of the write.
void SyncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Writes `bytes` into a side file beside `finalPath` and renames it over
// `finalPath`, which the rename replaces without following a link there.
// `permissions`, when given, are those the new file takes.
std::optional<FileWriteFailure> WriteAndRename(const QString& finalPath, const QByteArray& bytes,
                                               std::optional<mode_t> permissions, bool durable) {
    int descriptor = -1;
    QByteArray sideName;
    if (auto failure = CreateSideFile(finalPath, descriptor, sideName)) return failure;

    const auto giveUp = [&](int number) {
        if (descriptor >= 0) ::close(descriptor);
        ::unlink(sideName.constData());
        return FailureOf(number);
    };
    if (permissions && ::fchmod(descriptor, *permissions) != 0) return giveUp(errno);
    if (!WriteAll(descriptor, bytes)) return giveUp(errno);
    // The data reaches the disk before the name does, so a crash right after
    // the save cannot leave an empty or short file under the user's name.
    if (durable && ::fsync(descriptor) != 0) return giveUp(errno);
    const int closed = ::close(descriptor);
    descriptor = -1;
    if (closed != 0) return giveUp(errno);
    if (::rename(sideName.constData(), QFile::encodeName(finalPath).constData()) != 0)
        return giveUp(errno);
    if (durable) SyncFolderOf(finalPath);
    return std::nullopt;
}

}  // namespace

std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // A rename would replace a link with a plain file; writing to the link's
    // target keeps the user's link where it is.
    const std::optional<QString> target = FollowLinks(path);
    if (!target) return FailureOf(ELOOP);

    std::optional<mode_t> permissions;
    struct stat existing {};
    if (::stat(QFile::encodeName(*target).constData(), &existing) == 0) {
        // A folder, a device or a pipe is never swapped for a plain file.
        if (S_ISDIR(existing.st_mode)) return FailureOf(EISDIR);
        if (!S_ISREG(existing.st_mode)) return FailureOf(ENOTSUP);
        permissions = existing.st_mode & 07777;
    }
    return WriteAndRename(*target, bytes, permissions, true);
}

std::optional<FileWriteFailure> WriteNewFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {};
    if (::lstat(name.constData(), &existing) == 0 && !S_ISDIR(existing.st_mode) &&
        ::unlink(name.constData()) != 0 && errno != ENOENT)
        return FailureOf(errno);
    return WriteAndRename(path, bytes, std::nullopt, false);
}

}  // namespace zelkor
