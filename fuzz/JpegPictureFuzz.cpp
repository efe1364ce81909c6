// libFuzzer target of the report viewer's JPEG decoding: any bytes are read
// for their size and, when that reads, decoded at the size the report would
// show them (at most 1474 pixels a side) and at a small size, within the
// viewer's limits, without a crash, a hang or a sanitizer report.
#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "viewer/JpegPicture.h"
#include "viewer/PictureFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const zelkor::JpegLimits limits{zelkor::PictureFolder::kMaxStoredPixels,
                                    zelkor::PictureFolder::kMaxScans,
                                    zelkor::PictureFolder::kMaxDecoderBytes};
    const std::optional<QSize> stored = zelkor::ReadJpegSize(bytes, limits);
    if (!stored) return 0;
    const QImage shown = zelkor::DecodeJpeg(bytes, stored->boundedTo(QSize(1474, 1474)), limits);
    if (!shown.isNull() && shown.size() != stored->boundedTo(QSize(1474, 1474))) __builtin_trap();
    (void)zelkor::DecodeJpeg(bytes, stored->boundedTo(QSize(37, 23)), limits);
    return 0;
}
