#include "viewer/JpegPicture.h"

#include <jpeglib.h>

#include <QtGlobal>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared

namespace zelkor {

namespace {

// libjpeg reports an error by calling error_exit, which must not return:
// it jumps back to the decoding function, which then refuses the picture.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

struct ScanLimit {
    jpeg_progress_mgr base;
    int maxScans;
};

extern "C" void StopDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// A warning (level -1) means damaged data, which libjpeg would otherwise
// decode on, filling in what is missing: the picture is refused instead.
// Trace messages (level 0 and up) are ignored; nothing is printed.
extern "C" void OnMessage(j_common_ptr info, int level) {
    if (level < 0) StopDecoding(info);
}

extern "C" void PrintNothing(j_common_ptr) {}

// Called as the decoder reads each row of blocks and each scan: a file of
// more scans than allowed is stopped before the next scan costs anything.
extern "C" void CheckScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    const auto* limit = reinterpret_cast<const ScanLimit*>(info->progress);
    if (decompress->input_scan_number > limit->maxScans) StopDecoding(info);
}

// One decoder with its error manager and scan limit; libjpeg keeps
// pointers to them, so they stay in place.
struct Decoder {
    explicit Decoder(const JpegLimits& limits) {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = StopDecoding;
        errors.base.emit_message = OnMessage;
        errors.base.output_message = PrintNothing;
        progress.base.progress_monitor = CheckScans;
        progress.maxScans = limits.maxScans;
    }
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    jpeg_decompress_struct info{};
    ErrorManager errors{};
    ScanLimit progress{};
};

// The steps that call libjpeg, in one function with the jump target and no
// object that needs destroying, as libjpeg's error handling requires. Reads
// the size the header gives into `stored`; then, when `size` is valid, decodes the picture
// at the scale closest above `size` into `decoded`. False when libjpeg
// stopped or the file is not a picture the viewer decodes.
bool RunDecoder(Decoder& decoder, const QByteArray& bytes, const JpegLimits& limits, QSize size,
                QSize& stored, QImage& decoded) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.errors.jump) != 0) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = limits.maxWorkingBytes;
    info.progress = &decoder.progress.base;
    // No marker is kept (libjpeg skips metadata segments without reading
    // them), so a file padded with metadata costs no more than its size.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // One component (grey) or three (colour); the program writes colour.
    if (info.num_components != 1 && info.num_components != 3) return false;
    if (info.image_width == 0 || info.image_height == 0) return false;
    if (qint64(info.image_width) * info.image_height > limits.maxPixels) return false;
    stored = QSize(int(info.image_width), int(info.image_height));
    if (!size.isValid()) return true;
    if (size.isEmpty() || size.width() > stored.width() || size.height() > stored.height()) {
        return false;
    }

    // The smallest scale M/8 whose picture is at least `size`.
    unsigned int eighths = 1;
    while (eighths < 8 && (qint64(info.image_width) * eighths < qint64(size.width()) * 8 ||
                           qint64(info.image_height) * eighths < qint64(size.height()) * 8)) {
        ++eighths;
    }
    info.scale_num = eighths;
    info.scale_denom = 8;
    // Qt's JPEG reader decodes with these (libjpeg's defaults), so a picture
    // shows as it did through QImageReader.
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    // Pixels straight in QImage::Format_RGB32's byte order, alpha 255.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_calc_output_dimensions(&info);
    // libjpeg writes rows of the size it computed from the header: the
    // image is made that size and no other, whatever the scan holds.
    const qint64 expectedWidth = (qint64(info.image_width) * eighths + 7) / 8;
    const qint64 expectedHeight = (qint64(info.image_height) * eighths + 7) / 8;
    if (info.output_width != expectedWidth || info.output_height != expectedHeight ||
        info.output_components != 4) {
        return false;
    }
    decoded = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (decoded.isNull()) return false;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.scanLine(int(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    // Reads on to the end: damage after the last row is refused too.
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<QSize> ReadJpegSize(const QByteArray& bytes, const JpegLimits& limits) {
    Decoder decoder(limits);
    QSize stored;
    QImage unused;
    if (!RunDecoder(decoder, bytes, limits, QSize(), stored, unused)) return std::nullopt;
    return stored;
}

QImage DecodeJpeg(const QByteArray& bytes, QSize size, const JpegLimits& limits) {
    QImage decoded;
    {
        Decoder decoder(limits);
        QSize stored;
        if (!RunDecoder(decoder, bytes, limits, size, stored, decoded)) return QImage();
    }
    if (decoded.size() == size) return decoded;
    return decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace zelkor
