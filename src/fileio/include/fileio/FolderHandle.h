// A folder the program keeps its own files in, opened once as a handle that
// does not follow a link: every file inside is made, read, renamed and
// removed relative to the handle, so the folder that was checked is the
// folder that is written, even when its name is swapped for a link later.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "fileio/SideFileWriter.h"

namespace zelkor {

// What was found at the folder's name when it was opened.
enum class FolderState {
    Open,        // a real folder, now held
    Missing,     // nothing
    Link,        // a symbolic link, whatever it points to
    NotAFolder,  // a plain file, a device or a pipe
    Unreadable,  // a folder the process may not open, or another failure
};

// The whole content of a file read from the folder, or why it was not read.
struct FileContent {
    QByteArray bytes;
    // 0 when read; ENOENT when nothing is there, ELOOP for a link, ENOTSUP
    // for what is no regular file, EFBIG past the size asked for, else the
    // platform's error number.
    int errorNumber = 0;
};

class FolderHandle {
  public:
    // Opens the folder at `path`; a link at `path` itself is never followed
    // (folders above it may be links). Nothing is made.
    explicit FolderHandle(const QString& path);
    // Makes the folder at `path` when nothing stands there, then opens it as
    // above.
    static FolderHandle Make(const QString& path);

    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    FolderHandle& operator=(FolderHandle&&) = delete;

    FolderState State() const { return state_; }
    bool IsOpen() const { return state_ == FolderState::Open; }
    // The path it was opened at, and the path of `name` inside it there.
    const QString& Path() const { return path_; }
    QString FilePath(const QString& name) const;

    // Whether the path still names this very folder: not a link, a file or
    // another folder put in its place since it was opened.
    bool StillAtItsPath() const;

    // Whether anything, a dangling link included, stands at `name`.
    bool Contains(const QString& name) const;
    // The names of the regular files and links directly inside; folders,
    // pipes and devices are left out.
    QStringList FilesAndLinks() const;

    // Writes `bytes` as a new file `name`, made afresh beside it and renamed
    // over whatever stands there, a link included, which is never written
    // through (a folder stays and fails the write). The file appears whole or
    // not at all; nullopt on success.
    std::optional<FileWriteFailure> WriteNewFile(const QString& name,
                                                 const QByteArray& bytes) const;
    // Reads the regular file `name`, never through a link, when it holds at
    // most `maximumBytes`.
    FileContent ReadFile(const QString& name, qint64 maximumBytes) const;
    // Removes what stands at `name`, a link as the link itself, never its
    // target; a folder stays. True when nothing is left at `name`.
    bool Remove(const QString& name) const;

  private:
    FolderHandle(const QString& path, int descriptor, FolderState state);

    QString path_;
    int descriptor_ = -1;
    FolderState state_ = FolderState::Missing;
};

}  // namespace zelkor
