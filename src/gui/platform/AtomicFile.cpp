#include "gui/platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zelkor {

std::optional<FileWriteFailure> WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // QSaveFile would replace a link with a plain file; writing to the link's
    // target keeps the user's link where it is.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink()) target = info.symLinkTarget();

    QSaveFile file(target);
    const auto failure = [&file]() {
        return FileWriteFailure{static_cast<int>(file.error()), file.errorString()};
    };
    if (!file.open(QIODevice::WriteOnly)) return failure();
    if (file.write(bytes) != bytes.size()) {
        const FileWriteFailure why = failure();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return failure();
    return std::nullopt;
}

}  // namespace zelkor
