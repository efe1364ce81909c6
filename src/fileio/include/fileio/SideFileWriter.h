// The piece of the writers that the user's saves and the program's own
// folders share: a new side file made beside the target, given what the
// replaced file carried, filled, and renamed over the target, all relative
// to a folder's descriptor; and why such a write failed.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelkor {

// Why a write failed: the platform's error number and text.
struct FileWriteFailure {
    int number = 0;
    QString description;
};

namespace fileio {

// The failure of error number `number`, with the platform's text for it.
FileWriteFailure FailureOf(int number);

// The file a write replaces, as its open handle shows it.
struct ReplacedFile {
    struct stat status {};  // its owner, group and permissions
    // An open handle of it, from which its extended attributes (its ACL
    // among them) are read; -1 when it could not be opened at all, and then
    // only the owner, group and permissions are kept.
    int descriptor = -1;
    // Whether `descriptor` was opened for reading. A file the process may
    // not read is held by an O_PATH handle, through which (by /proc/self/fd)
    // its ACL, which needs no read permission, is still read.
    bool readable = true;
};

// Writes `bytes` into a new side file beside `finalName` and renames it over
// `finalName`, both relative to `folder` (a folder's descriptor, or AT_FDCWD
// for a path); the rename replaces whatever stands there without following
// a link. `replaced`, when given, is the file the new one takes the place of:
// the new file takes its owner and group where the process may set them,
// else its group alone where it may, then its permissions, then its
// extended attributes: its access ACL exactly as it was (so the ACL's mask,
// which the permissions' group bits stand for, stays as it was) and the
// others the process may set. `durable` waits for the data and then the
// rename to reach the disk.
std::optional<FileWriteFailure> WriteAndRename(int folder, const QByteArray& finalName,
                                               const QByteArray& bytes,
                                               const ReplacedFile* replaced, bool durable);

}  // namespace fileio
}  // namespace zelkor
