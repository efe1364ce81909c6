#include "fileio/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/RegularFile.h"
#include "fileio/SideFileWriter.h"

namespace zelkor {

namespace {

QByteArray NameBytes(const QString& name) { return QFile::encodeName(name); }

// Opens `path` as a folder without following a link there; what stands
// there instead decides the state.
std::pair<int, FolderState> OpenFolder(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    const int descriptor =
        ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) return {descriptor, FolderState::Open};
    const int number = errno;
    if (number == ENOENT) return {-1, FolderState::Missing};
    struct stat standing {};
    if ((number == ENOTDIR || number == ELOOP) && ::lstat(bytes.constData(), &standing) == 0) {
        if (S_ISLNK(standing.st_mode)) return {-1, FolderState::Link};
        if (!S_ISDIR(standing.st_mode)) return {-1, FolderState::NotAFolder};
    }
    return {-1, FolderState::Unreadable};
}

}  // namespace

FolderHandle::FolderHandle(const QString& path) : path_(path) {
    const auto [descriptor, state] = OpenFolder(path);
    descriptor_ = descriptor;
    state_ = state;
}

FolderHandle::FolderHandle(const QString& path, int descriptor, FolderState state)
    : path_(path), descriptor_(descriptor), state_(state) {}

FolderHandle FolderHandle::Make(const QString& path) {
    // mkdir never follows a link at the name; whatever stands there is
    // looked at when it is opened.
    ::mkdir(QFile::encodeName(path).constData(), 0777);
    const auto [descriptor, state] = OpenFolder(path);
    return FolderHandle(path, descriptor, state);
}

FolderHandle::~FolderHandle() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(other.descriptor_), state_(other.state_) {
    other.descriptor_ = -1;
    other.state_ = FolderState::Missing;
}

QString FolderHandle::FilePath(const QString& name) const { return path_ + u'/' + name; }

bool FolderHandle::StillAtItsPath() const {
    struct stat held {};
    struct stat named {};
    if (!IsOpen() || ::fstat(descriptor_, &held) != 0 ||
        ::lstat(QFile::encodeName(path_).constData(), &named) != 0)
        return false;
    return S_ISDIR(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool FolderHandle::Contains(const QString& name) const {
    struct stat standing {};
    return IsOpen() &&
           ::fstatat(descriptor_, NameBytes(name).constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList FolderHandle::FilesAndLinks() const {
    QStringList names;
    if (!IsOpen()) return names;
    // The listing reads from a copy of the handle, which the listing then
    // owns and closes.
    const int copy = ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return names;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return names;
    }
    // A copy shares its position with the handle: start from the top.
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat standing {};
        if (::fstatat(descriptor_, entry->d_name, &standing, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(standing.st_mode) || S_ISLNK(standing.st_mode))
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(listing);
    return names;
}

std::optional<FileWriteFailure> FolderHandle::WriteNewFile(const QString& name,
                                                           const QByteArray& bytes) const {
    if (!IsOpen()) return fileio::FailureOf(EBADF);
    return fileio::WriteAndRename(descriptor_, NameBytes(name), bytes, nullptr, false);
}

FileContent FolderHandle::ReadFile(const QString& name, qint64 maximumBytes) const {
    if (!IsOpen()) return {{}, EBADF};
    // Opened once, never through a link and without waiting on a pipe, and
    // read from the handle that was checked.
    RegularFileContent content = ReadRegularFile(
        descriptor_, NameBytes(name).constData(),
        static_cast<std::uint64_t>(std::max<qint64>(maximumBytes, 0)), LinkAtName::Refuse);
    return {QByteArray::fromStdString(content.bytes), content.errorNumber};
}

bool FolderHandle::Remove(const QString& name) const {
    if (!IsOpen()) return false;
    // unlinkat without AT_REMOVEDIR never follows a link and never removes
    // a folder.
    return ::unlinkat(descriptor_, NameBytes(name).constData(), 0) == 0 || errno == ENOENT;
}

}  // namespace zelkor
