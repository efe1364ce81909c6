#include "fileio/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>
#include <cerrno>

#include "fileio/SideFileWriter.h"

namespace zelkor {

namespace fileio {

namespace {

// How many links a user's path may pass through, as the kernel allows.
constexpr int kMaximumLinkHops = 40;

// An open descriptor, closed with its owner.
class Descriptor {
  public:
    explicit Descriptor(int value = -1) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) ::close(value_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void Reset(int value) {
        if (value_ >= 0) ::close(value_);
        value_ = value;
    }
    int Get() const { return value_; }

  private:
    int value_;
};

// The names between the slashes of `path`, empty ones left out.
QList<QByteArray> Components(const QByteArray& path) {
    QList<QByteArray> parts = path.split('/');
    parts.removeAll(QByteArray());
    return parts;
}

// Whether the system lets a process follow `link`, which lies in `folder`:
// in a sticky folder that anyone may write to, only a link that belongs to
// the process's user or to the folder's owner, so a link another user
// planted in /tmp cannot lead a save onto a file of the saver's.
bool MayFollow(int folder, const struct stat& link) {
    struct stat holder {};
    if (::fstat(folder, &holder) != 0) return false;
    const bool shared = (holder.st_mode & S_ISVTX) && (holder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == holder.st_uid;
}

// Where a link in `folder` points; nullopt with errno set on a failure.
std::optional<QByteArray> LinkTarget(int folder, const QByteArray& name, off_t sizeHint) {
    QByteArray target(qsizetype(sizeHint > 0 ? sizeHint : 255) + 1, '\0');
    for (;;) {
        const ssize_t got =
            ::readlinkat(folder, name.constData(), target.data(), size_t(target.size()));
        if (got < 0) return std::nullopt;
        // A link that grew since it was looked at fills the buffer: again.
        if (got < target.size()) {
            target.truncate(got);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Finds the file `path` names, following each link on the way (folders and
// the name itself) as the system does, with the sticky-folder rule applied
// whatever the system is set to. On success `folder` holds the folder the
// file lies in, found once and never looked up by name again, and `name` is
// the file's name in it; the file itself need not exist.
std::optional<FileWriteFailure> FindFile(const QByteArray& path, Descriptor& folder,
                                         QByteArray& name) {
    if (path.isEmpty()) return FailureOf(ENOENT);
    const bool namesAFolder = path.endsWith('/');
    QList<QByteArray> left = Components(path);
    folder.Reset(::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int hops = 0;
    while (folder.Get() >= 0 && !left.isEmpty()) {
        const QByteArray part = left.takeFirst();
        const bool last = left.isEmpty() && !namesAFolder;
        if (part == ".") continue;
        if (part != "..") {
            struct stat standing {};
            if (::fstatat(folder.Get(), part.constData(), &standing, AT_SYMLINK_NOFOLLOW) != 0) {
                // A new file is made where nothing stands yet.
                if (errno == ENOENT && last) {
                    name = part;
                    return std::nullopt;
                }
                return FailureOf(errno);
            }
            if (S_ISLNK(standing.st_mode)) {
                if (++hops > kMaximumLinkHops) return FailureOf(ELOOP);
                if (!MayFollow(folder.Get(), standing)) return FailureOf(EACCES);
                const std::optional<QByteArray> target =
                    LinkTarget(folder.Get(), part, standing.st_size);
                if (!target) return FailureOf(errno);
                if (target->isEmpty()) return FailureOf(ENOENT);
                left = Components(*target) + left;
                if (target->startsWith('/'))
                    folder.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                continue;
            }
            if (last) {
                name = part;
                return std::nullopt;
            }
            if (!S_ISDIR(standing.st_mode)) return FailureOf(ENOTDIR);
        }
        folder.Reset(::openat(folder.Get(), part.constData(),
                              O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (folder.Get() < 0) return FailureOf(errno);
    // "/", "x/.." or "x/": a folder, which a file never replaces.
    return FailureOf(EISDIR);
}

}  // namespace

}  // namespace fileio

using fileio::FailureOf;

std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // The folder is found once; everything after is done relative to it, so
    // a link put on the way later cannot move the save elsewhere. A rename
    // would replace a link with a plain file; writing to the link's target
    // keeps the user's link where it is.
    fileio::Descriptor folder;
    QByteArray name;
    if (auto failure = fileio::FindFile(QFile::encodeName(path), folder, name)) return failure;

    fileio::ReplacedFile replaced;
    if (::fstatat(folder.Get(), name.constData(), &replaced.status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return FailureOf(errno);
        return fileio::WriteAndRename(folder.Get(), name, bytes, nullptr, true);
    }
    // A folder, a device or a pipe is never swapped for a plain file; a link
    // put at the name since it was followed is not followed blindly.
    if (S_ISDIR(replaced.status.st_mode)) return FailureOf(EISDIR);
    if (S_ISLNK(replaced.status.st_mode)) return FailureOf(ELOOP);
    if (!S_ISREG(replaced.status.st_mode)) return FailureOf(ENOTSUP);
    // The replaced file's attributes come from a handle of it: one opened for
    // reading, or where the user may not read it, one that only holds it.
    fileio::Descriptor old(::openat(folder.Get(), name.constData(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    replaced.readable = old.Get() >= 0;
    if (!replaced.readable)
        old.Reset(::openat(folder.Get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (old.Get() >= 0) {
        struct stat opened {};
        if (::fstat(old.Get(), &opened) != 0) return FailureOf(errno);
        if (!S_ISREG(opened.st_mode)) return FailureOf(ENOTSUP);
        replaced.status = opened;
        replaced.descriptor = old.Get();
    }
    return fileio::WriteAndRename(folder.Get(), name, bytes, &replaced, true);
}

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zelkor
