// The pictures a report names, read only from the report's own folder: a
// name with a folder part, or one that leads out of the folder, is never
// opened.
#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace zelkor {

class PictureFolder {
  public:
    // Largest picture file read; the report's diagram is a few tens of kilobytes.
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

    explicit PictureFolder(QString folder);

    // The picture `name` (UTF-8, as the document writes it), or a null image
    // when the name is not a bare file name or the file is missing, is not a
    // regular file (a link included), is too large or is not a picture.
    QImage Load(const std::string& name) const;

  private:
    QString folder_;  // absolute path
};

}  // namespace zelkor
