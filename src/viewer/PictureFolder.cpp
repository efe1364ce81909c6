#include "viewer/PictureFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <cmath>
#include <utility>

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

QString PictureFolder::PathOf(const std::string& name) const {
    if (!IsBarePictureName(name)) return {};
    const QFileInfo info(QDir(folder_).filePath(QString::fromStdString(name)));
    // The file must be the folder's own: no link may lead elsewhere.
    if (info.isSymLink() || !info.isFile() || info.size() > kMaxBytes) return {};
    if (QDir(info.absolutePath()) != QDir(folder_)) return {};
    return info.absoluteFilePath();
}

qint64 PictureFolder::Plan(const ReportDocument& document) {
    std::map<std::string, QSize> shownMillimetres;
    for (const MarkupText* text : {&document.statement, &document.answers, &document.shortSolution,
                                   &document.detailedSolution}) {
        CollectShownSizes(*text, shownMillimetres);
    }
    planned_.clear();
    qint64 bytes = 0;
    for (const auto& [name, millimetres] : shownMillimetres) {
        const QString path = PathOf(name);
        if (path.isEmpty()) continue;
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize stored = reader.size();  // read from the header
        if (stored.isEmpty()) continue;
        QSize shown(int(std::ceil(millimetres.width() * kLargestPixelsPerMillimetre)),
                    int(std::ceil(millimetres.height() * kLargestPixelsPerMillimetre)));
        // A picture stored on its side is turned as it is read.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) shown.transpose();
        const QSize decoded = stored.boundedTo(shown);
        planned_[name] = decoded;
        bytes += qint64(decoded.width()) * decoded.height() * 4;
    }
    return bytes;
}

QImage PictureFolder::Load(const std::string& name) const {
    const auto planned = planned_.find(name);
    if (planned == planned_.end()) return {};
    const QString path = PathOf(name);
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kMaxDecodingMegabytes);
    // No larger than planned, also when the file changed since.
    const QSize stored = reader.size();
    if (stored.isEmpty()) return {};
    const QSize decoded = stored.boundedTo(planned->second);
    if (decoded != stored) reader.setScaledSize(decoded);
    return reader.read();
}

}  // namespace zelkor
