// Writes a whole file so that a failure never destroys or weakens the file it
// replaces: the bytes go to a new file next to the target, every write is
// checked, the data reaches the disk, and only then is it renamed into place.
// The new file is always created afresh and never through a link.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "fileio/SideFileWriter.h"

namespace zelkor {

// Writes `bytes` as the whole content of the user's file `path`; nullopt on
// success. Symbolic links on the way, `path` itself included, are followed
// as the system follows them, except that in a sticky folder anyone may
// write to (like /tmp) a link is followed only when it belongs to the saving
// user or to the folder's owner, whatever the system is set to; any other
// fails with EACCES before anything is written. A file that exists keeps its
// permissions and group, its owner where the process may give files away
// (root), its POSIX ACL and its extended attributes (those the process may
// set); a user who may not set the group saves all the same and the file
// becomes the user's. The saved name gets a new file, so other hard links to
// the old file keep the old content. On a failure (a full disk or a
// file-size limit included) the old file, if any, is left byte for byte and
// nothing else is left behind.
std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Makes a write past the process's file-size limit (RLIMIT_FSIZE) fail with
// EFBIG, which the writers report like any failed write, instead of ending
// the process with SIGXFSZ. Each program calls it first thing in main.
void IgnoreFileSizeLimitSignal();

}  // namespace zelkor
