#include "viewer/PictureFolder.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/RegularFile.h"

namespace zelkor {

namespace {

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
    std::map<FileKey, File> files;
    std::vector<FileKey> order;
    std::map<std::string, FileKey> fileOfName;
    for (const auto& [name, millimetres] : shownMillimetres) {
        if (!IsBarePictureName(name)) continue;
        // Read through the one handle opened for it, without following a
        // link and without blocking: a pipe put there never stalls the viewer.
        const QByteArray path =
            QFile::encodeName(QDir(folder_).filePath(QString::fromStdString(name)));
        RegularFileContent read =
            ReadRegularFile(AT_FDCWD, path.constData(), kMaxBytes, LinkAtName::Refuse);
        if (read.errorNumber != 0) continue;
        const FileKey identity{read.identity.device, read.identity.inode};
        const QSize shown(int(std::ceil(millimetres.width() * kLargestPixelsPerMillimetre)),
                          int(std::ceil(millimetres.height() * kLargestPixelsPerMillimetre)));
        const auto [file, added] = files.try_emplace(identity);
        if (added) {
            file->second.bytes = QByteArray::fromStdString(read.bytes);
            order.push_back(identity);
        }
        file->second.shown = file->second.shown.expandedTo(shown);
        fileOfName.emplace(name, identity);
    }

    const JpegLimits limits{kMaxStoredPixels, kMaxScans, kMaxDecoderBytes};
    qint64 storedPixels = 0;
    for (const FileKey& identity : order) {
        File& file = files[identity];
        const std::optional<QSize> stored = ReadJpegSize(file.bytes, limits);
        if (!stored) continue;
        const qint64 pixels = qint64(stored->width()) * stored->height();
        if (storedPixels + pixels > kMaxStoredPixels) continue;
        storedPixels += pixels;
        file.decoded = stored->boundedTo(file.shown);
    }

    for (const FileKey& identity : order) {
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
