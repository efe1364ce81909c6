/*
 * Opens a file relative to a directory descriptor, keeping it only when it is a regular file
 * within a byte limit, and reads it whole. The constructor records an errno value on failure and
 * closes anything it refuses, leaving the descriptor at -1. The identity (device, inode and size)
 * is kept from fstat even when the type or size check fails. ReadRegularFile runs the open and the
 * read, then copies out the bytes, the error and the identity.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zelkor {

OpenedRegularFile::OpenedRegularFile(int folder, const char* name, std::uint64_t maximumBytes,
                                     LinkAtName link) {
    // O_NONBLOCK keeps the open of a FIFO from blocking before the type check can refuse it.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // With O_NOFOLLOW, a symbolic link as the final name component makes openat fail.
    if (link == LinkAtName::Refuse) flags |= O_NOFOLLOW;
    descriptor_ = ::openat(folder, name, flags);
    if (descriptor_ < 0) {
        errorNumber_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        errorNumber_ = errno;
    } else {
        identity_ = {static_cast<std::uint64_t>(status.st_dev),
                     static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::uint64_t>(status.st_size)};
        // A non-regular file gives ENOTSUP and an oversized one EFBIG; a size equal to the maximum
        // is accepted.
        if (!S_ISREG(status.st_mode))
            errorNumber_ = ENOTSUP;
        else if (identity_.size > maximumBytes)
            errorNumber_ = EFBIG;
    }
    // What is refused is not kept open.
    if (errorNumber_ != 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

OpenedRegularFile::~OpenedRegularFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// The source is left with -1, so only one destructor closes the descriptor.
OpenedRegularFile::OpenedRegularFile(OpenedRegularFile&& other) noexcept
    : descriptor_(other.descriptor_), errorNumber_(other.errorNumber_), identity_(other.identity_) {
    other.descriptor_ = -1;
}

std::optional<std::string> OpenedRegularFile::ReadAll() {
    if (!IsOpen()) return std::nullopt;
    // The buffer is sized from the open-time size, so bytes added to the file after opening are
    // not read.
    std::string bytes(static_cast<std::size_t>(identity_.size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // pread from the start, so a second ReadAll reads the same bytes.
        const ssize_t got = ::pread(descriptor_, bytes.data() + filled, bytes.size() - filled,
                                    static_cast<off_t>(filled));
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            errorNumber_ = errno;
            return std::nullopt;
        }
        if (got == 0) break;  // the file shrank since it was opened
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

RegularFileContent ReadRegularFile(int folder, const char* name, std::uint64_t maximumBytes,
                                   LinkAtName link) {
    OpenedRegularFile file(folder, name, maximumBytes, link);
    RegularFileContent content;
    // On any open or read failure the bytes are not filled in, and the error number says which
    // step failed.
    if (std::optional<std::string> bytes = file.ReadAll()) content.bytes = std::move(*bytes);
    content.errorNumber = file.ErrorNumber();
    content.identity = file.Identity();
    return content;
}

}  // namespace zelkor
