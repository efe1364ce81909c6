// Reads a file that comes from outside the program (a project, a table, a
// report document, a picture) the one way that holds: opened once, without
// blocking, the open handle checked to be a regular file within a size cap,
// and the bytes read from that same handle. Nothing is looked at by name and
// opened again, so a pipe, a device or a link put at the name at any moment
// is refused, never waited on and never read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zelkor {

// Whether a symbolic link at the file's own name is followed. Folders on
// the way are followed either way.
enum class LinkAtName {
    Follow,  // as the system follows it: a file the user chose by its path
    Refuse,  // a file the program looks for in a folder of its own
};

// Which file an open handle holds, and how large it was then, from fstat.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;  // bytes
};

// A file opened for reading and checked through its handle.
class OpenedRegularFile {
  public:
    // Opens `name` relative to `folder` (a folder's descriptor, or AT_FDCWD
    // for a path): read only, without blocking (a pipe or device at the
    // name cannot hold the open or a read up), close-on-exec, and never as
    // the controlling terminal. Keeps it open only when it is a regular file
    // of at most `maximumBytes`.
    OpenedRegularFile(int folder, const char* name, std::uint64_t maximumBytes, LinkAtName link);
    ~OpenedRegularFile();
    OpenedRegularFile(OpenedRegularFile&& other) noexcept;
    OpenedRegularFile(const OpenedRegularFile&) = delete;
    OpenedRegularFile& operator=(const OpenedRegularFile&) = delete;
    OpenedRegularFile& operator=(OpenedRegularFile&&) = delete;

    // 0 while the file is open and fit to read; else ENOENT when nothing is
    // at the name, ELOOP for a link that is refused, ENOTSUP for what is no
    // regular file (a folder, pipe, device or socket), EFBIG for a file
    // larger than the cap, the read's error after a failed ReadAll, or the
    // platform's error number of the open.
    int ErrorNumber() const { return errorNumber_; }
    bool IsOpen() const { return descriptor_ >= 0 && errorNumber_ == 0; }

    // The device, inode and size of what was opened, known whenever the
    // open succeeded (also for what is then refused); zero otherwise.
    const FileIdentity& Identity() const { return identity_; }

    // The whole file from its first byte, read from the handle: never more
    // than the size it had when it was opened, should it grow meanwhile.
    // nullopt when the file is not open or a read fails.
    std::optional<std::string> ReadAll();

  private:
    int descriptor_ = -1;
    int errorNumber_ = 0;
    FileIdentity identity_;
};

// The whole content of a file read as above, or why it was not read.
struct RegularFileContent {
    std::string bytes;    // empty unless read
    int errorNumber = 0;  // as OpenedRegularFile::ErrorNumber
    FileIdentity identity;
};

// Opens, checks and reads `name` in one step (OpenedRegularFile, ReadAll).
RegularFileContent ReadRegularFile(int folder, const char* name, std::uint64_t maximumBytes,
                                   LinkAtName link);

}  // namespace zelkor
