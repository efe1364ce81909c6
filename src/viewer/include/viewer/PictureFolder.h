// The pictures a report names, read only from the report's own folder: a
// name with a folder part, or one that leads out of the folder, is never
// opened. Each file is read once through one handle and decoded once (names
// of one file, hard links included, share it), as a JPEG picture no larger
// than the report ever shows it, by a decoder whose work the limits below
// bound (JpegPicture). Any other file, or one past a limit, is not shown.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/ReportMarkup.h"
#include "viewer/JpegPicture.h"

namespace zelkor {

class PictureFolder {
  public:
    // Largest picture file read; the report's diagram takes about 10 KB.
    // The files of one document are held until they are decoded: at most
    // ReportBudget::pictureFiles of them.
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
    // Pixels the picture files of one document may hold together, as
    // stored (the diagram has 490,000): decoding costs time that grows with
    // them at any scale. A picture that would pass it is not shown. As no
    // picture is decoded larger than stored, the pictures of a document take
    // at most 16 MB decoded (the diagram 2 MB).
    static constexpr qint64 kMaxStoredPixels = 2048 * 2048;
    // Scans of one picture file: a progressive file of libjpeg's or
    // ImageMagick's has 10, the program's pictures 1. Each scan costs time
    // that grows with the picture's blocks: at kMaxStoredPixels, about 10 ms
    // for a scan that refines every coefficient.
    static constexpr int kMaxScans = 16;
    // Memory (bytes) the decoder may take for one picture: a progressive
    // picture keeps its coefficients, 128 bytes a block, until its last scan
    // (a colour picture of kMaxStoredPixels takes 13 MB with its colour at
    // half resolution, as the program and most encoders store it, and 25 MB
    // with it at full resolution).
    static constexpr long kMaxDecoderBytes = 32L * 1024 * 1024;
    // Pixels of one millimetre of a picture at the viewer's largest zoom.
    static constexpr double kLargestPixelsPerMillimetre = 3.0 * 96.0 / 25.4;

    explicit PictureFolder(QString folder);

    // Reads the pictures `document` shows on its lines (a formula shows a
    // picture's name as text), plans each from its frame header (at its own
    // size, cut to the largest size the document shows it at) and decodes
    // each file once at that size.
    void Plan(const ReportDocument& document);

    // The picture `name` (UTF-8, as the document writes it) decoded at its
    // planned size, or a null image when it was not planned: the name is not
    // a bare file name, the file is missing, is not a regular file (a link
    // included), is larger than kMaxBytes, is not a JPEG picture the decoder
    // takes, or passes a limit.
    QImage Load(const std::string& name) const;

    // Picture files Plan has decoded, or tried to, so far.
    int Decodes() const { return decodes_; }

  private:
    using FileKey = std::pair<std::uint64_t, std::uint64_t>;  // device and inode

    QString folder_;                             // absolute path
    std::map<std::string, FileKey> fileOfName_;  // the planned names
    std::map<FileKey, QImage> decoded_;          // at the planned size
    int decodes_ = 0;
};

}  // namespace zelkor
