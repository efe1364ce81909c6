// Writes a whole file so that a failure never destroys or weakens the file it
// replaces: the bytes go to a new file next to the target, every write is
// checked, the data reaches the disk, and only then is it renamed into place.
// The new file is always created afresh and never through a link.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelkor {

// Why a write failed: the platform's error number and text.
struct FileWriteFailure {
    int number = 0;
    QString description;
};

// Writes `bytes` as the whole content of the user's file `path`; nullopt on
// success. A symbolic link at `path` is written through to its target. A
// file that exists keeps its permissions and group, and its owner where the
// process may give files away (root); a user who may not set the group
// saves all the same and the file becomes the user's. The saved name gets a
// new file, so other hard links to the old file keep the old content. On a
// failure (a full disk included) the old file, if any, is left byte for byte
// and nothing else is left behind.
std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace zelkor
