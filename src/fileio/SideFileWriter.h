// The part of the writers that both the user's saves and the program's own
// folders use: a new side file made beside the target, filled, and renamed
// over it, relative to a folder's descriptor.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <optional>

#include "fileio/AtomicFile.h"

namespace zelkor::fileio {

FileWriteFailure FailureOf(int number);

// Writes `bytes` into a new side file beside `finalName` and renames it over
// `finalName`, both relative to `folder` (a folder's descriptor, or AT_FDCWD
// for a path); the rename replaces whatever stands there without following
// a link. `replaced`, when given, is the file the new one takes the place of:
// the new file takes its owner and group where the process may set them,
// else its group alone where it may, and its permissions. `durable` waits
// for the data and then the rename to reach the disk.
std::optional<FileWriteFailure> WriteAndRename(int folder, const QByteArray& finalName,
                                               const QByteArray& bytes, const struct stat* replaced,
                                               bool durable);

}  // namespace zelkor::fileio
