#include "viewer/PictureFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <utility>

#include "core/ReportMarkup.h"

namespace zelkor {

PictureFolder::PictureFolder(QString folder) : folder_(std::move(folder)) {}

QImage PictureFolder::Load(const std::string& name) const {
    if (!IsBarePictureName(name)) return {};
    const QFileInfo info(QDir(folder_).filePath(QString::fromStdString(name)));
    // The file must be the folder's own: no link may lead elsewhere.
    if (info.isSymLink() || !info.isFile() || info.size() > kMaxBytes) return {};
    if (QDir(info.absolutePath()) != QDir(folder_)) return {};
    QImageReader reader(info.absoluteFilePath());
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace zelkor
