// The pictures a report names, read only from the report's own folder: a
// name with a folder part, or one that leads out of the folder, is never
// opened. Each picture is planned from its file's header before anything is
// decoded, and decoded no larger than the report ever shows it.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <map>
#include <string>

#include "core/ReportMarkup.h"

namespace zelkor {

class PictureFolder {
  public:
    // Largest picture file read; the report's diagram is a few tens of kilobytes.
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;
    // Memory (bytes) the pictures of one document may take decoded; the
    // report's one 700 x 700 diagram takes 2 MB.
    static constexpr qint64 kMaxDecodedBytes = 16 * 1024 * 1024;
    // Memory (MB) one picture may take while it is decoded: a format that
    // cannot decode straight to a smaller size decodes whole first.
    static constexpr int kMaxDecodingMegabytes = 64;
    // Pixels of one millimetre of a picture at the viewer's largest zoom.
    static constexpr double kLargestPixelsPerMillimetre = 3.0 * 96.0 / 25.4;

    explicit PictureFolder(QString folder);

    // Plans the pictures `document` shows (those on its lines; a formula
    // names its pictures as text) from their files' headers, decoding
    // nothing: each at its own size, cut to the largest size the document
    // shows it at. Returns the bytes they will take decoded.
    qint64 Plan(const ReportDocument& document);

    // The picture `name` (UTF-8, as the document writes it) decoded at its
    // planned size, or a null image when it was not planned, the name is not
    // a bare file name or the file is missing, is not a regular file (a link
    // included), is too large or is not a picture.
    QImage Load(const std::string& name) const;

  private:
    // The path of picture `name` when it may be read, else an empty string.
    QString PathOf(const std::string& name) const;

    QString folder_;                        // absolute path
    std::map<std::string, QSize> planned_;  // decoded size (pixels, as stored in the file) by name
};

}  // namespace zelkor
