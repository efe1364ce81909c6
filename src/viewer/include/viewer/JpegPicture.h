// The report's pictures decoded with libjpeg under limits that bound the
// decoder's work whatever the file holds: the stored size is read from the
// frame header and refused past a pixel budget before anything is decoded, a
// file of more scans than a progressive picture needs is stopped as it is
// read, the decoder's working memory is capped, and the picture is decoded
// scaled towards the size it is shown at. A damaged file (any warning of the
// decoder), another format, 12-bit samples or four components are refused.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace zelkor {

struct JpegLimits {
    // Pixels (width x height) of the stored picture.
    qint64 maxPixels = 0;
    // Scans of the file; a progressive picture from a common encoder has 10.
    int maxScans = 0;
    // Bytes the decoder may allocate (a progressive picture keeps every
    // coefficient of every block until its last scan).
    long maxWorkingBytes = 0;
};

// The stored size of the JPEG picture `bytes` from its frame header, or
// nullopt when the bytes are not a picture the viewer decodes or the
// picture has more than `limits.maxPixels` pixels.
std::optional<QSize> ReadJpegSize(const QByteArray& bytes, const JpegLimits& limits);

// The JPEG picture `bytes` decoded at `size` (pixels, at most its stored
// size): decoded at the smallest of libjpeg's scales 1/8 to 8/8 that is at
// least `size`, then scaled smoothly to `size` when that differs. A null
// image when the bytes are refused or the decoder stops at a limit.
QImage DecodeJpeg(const QByteArray& bytes, QSize size, const JpegLimits& limits);

}  // namespace zelkor
