#include "viewer/PictureFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace zelkor {

namespace {

// A picture file's bytes and which file they came from.
struct PictureFileBytes {
    QByteArray bytes;
    quint64 device = 0;
    quint64 inode = 0;
};

// The bytes of the file `name` in `folder`, read through the one handle that
// is opened for it: without following a link, without blocking (a pipe put
// there never stalls the viewer) and checked to be a regular file of at
// most `maxBytes`. nullopt when any of that fails.
std::optional<PictureFileBytes> ReadPictureFile(const QString& folder, const std::string& name,
                                                qint64 maxBytes) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QString::fromStdString(name)));
    const int handle = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0) return std::nullopt;
    std::optional<PictureFileBytes> file;
    struct stat status {};
    if (fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxBytes) {
        // One byte more than fstat gave tells a file that grew meanwhile.
        QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        ssize_t got = 0;
        while (filled < bytes.size()) {
            got = read(handle, bytes.data() + filled, std::size_t(bytes.size() - filled));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled += got;
        }
        if (got == 0 && filled <= status.st_size) {
            bytes.truncate(filled);
            file =
                PictureFileBytes{std::move(bytes), quint64(status.st_dev), quint64(status.st_ino)};
        }
    }
    close(handle);
    return file;
}

// The largest width and height (mm) each picture on the lines of `text` is shown at.
void CollectShownSizes(const MarkupText& text, std::map<std::string, QSize>& sizes) {
    for (const MarkupItem& item : text) {
        if (item.kind != MarkupKind::Picture) continue;
        QSize& size = sizes[item.text];
        size = size.expandedTo(QSize(item.widthMillimetres, item.heightMillimetres));
    }
}

}  // namespace

PictureFolder::PictureFolder(QString folder) : folder_(std::move(folder)) {}

void PictureFolder::Plan(const ReportDocument& document) {
    std::map<std::string, QSize> shownMillimetres;
    for (const MarkupText* text : {&document.statement, &document.answers, &document.shortSolution,
                                   &document.detailedSolution}) {
        CollectShownSizes(*text, shownMillimetres);
    }
    fileOfName_.clear();
    decoded_.clear();

    // Each file once, in the order of the first name that names it, with the
    // largest size (pixels at the largest zoom) any of its names is shown at.
    struct File {
        QByteArray bytes;
        QSize shown;
        QSize decoded;  // planned
    };
    std::map<FileIdentity, File> files;
    std::vector<FileIdentity> order;
    std::map<std::string, FileIdentity> fileOfName;
    for (const auto& [name, millimetres] : shownMillimetres) {
        if (!IsBarePictureName(name)) continue;
        std::optional<PictureFileBytes> read = ReadPictureFile(folder_, name, kMaxBytes);
        if (!read) continue;
        const FileIdentity identity{read->device, read->inode};
        const QSize shown(int(std::ceil(millimetres.width() * kLargestPixelsPerMillimetre)),
                          int(std::ceil(millimetres.height() * kLargestPixelsPerMillimetre)));
        const auto [file, added] = files.try_emplace(identity);
        if (added) {
            file->second.bytes = std::move(read->bytes);
            order.push_back(identity);
        }
        file->second.shown = file->second.shown.expandedTo(shown);
        fileOfName.emplace(name, identity);
    }

    const JpegLimits limits{kMaxStoredPixels, kMaxScans, kMaxDecoderBytes};
    qint64 storedPixels = 0;
    for (const FileIdentity& identity : order) {
        File& file = files[identity];
        const std::optional<QSize> stored = ReadJpegSize(file.bytes, limits);
        if (!stored) continue;
        const qint64 pixels = qint64(stored->width()) * stored->height();
        if (storedPixels + pixels > kMaxStoredPixels) continue;
        storedPixels += pixels;
        file.decoded = stored->boundedTo(file.shown);
    }

    for (const FileIdentity& identity : order) {
        File& file = files[identity];
        if (file.decoded.isEmpty()) continue;
        ++decodes_;
        QImage image = DecodeJpeg(file.bytes, file.decoded, limits);
        file.bytes = QByteArray();
        if (!image.isNull()) decoded_.emplace(identity, std::move(image));
    }
    for (const auto& [name, identity] : fileOfName) {
        if (decoded_.count(identity) != 0) fileOfName_.emplace(name, identity);
    }
}

QImage PictureFolder::Load(const std::string& name) const {
    const auto file = fileOfName_.find(name);
    if (file == fileOfName_.end()) return {};
    return decoded_.at(file->second);
}

}  // namespace zelkor
