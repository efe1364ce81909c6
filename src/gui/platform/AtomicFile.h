// Writes a whole file so that a failure never destroys or weakens the file it
// replaces: the bytes go to a new file next to the target, which is flushed
// and renamed into place. A symbolic link is written through to its target,
// and the file keeps the permissions it had.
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

// Writes `bytes` as the whole content of `path`; nullopt on success. On a
// failure the old file, if any, is left byte for byte.
std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace zelkor
