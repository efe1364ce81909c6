#include "gui/commands/JpegConversion.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cerrno>
#include <limits>

#include "fileio/FolderHandle.h"
#include "gui/platform/Interaction.h"

namespace zelkor {

namespace {

void ShowConversionError(Interaction& interaction, QWidget* parent, const char* text) {
    interaction.ShowMessage(parent, QString::fromLatin1(text),
                            QString::fromLatin1(kConversionErrorTitle), MessageIcon::None,
                            MessageButtons::Ok);
}

// The memory the program allows one decoded picture (the image reader's
// limit), bytes.
qint64 PictureMemoryLimit() {
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0) return std::numeric_limits<qint64>::max();
    return qint64(limitMegabytes) * 1024 * 1024;
}

// Whether a picture of `size` at `bitsPerPixel` fits that memory, so that a
// header claiming a gigantic picture is refused before anything is
// allocated.
bool FitsInMemory(QSize size, int bitsPerPixel) {
    const qint64 bytes = qint64(size.width()) * size.height() * ((bitsPerPixel + 7) / 8);
    return bytes <= PictureMemoryLimit();
}

}  // namespace

bool ConvertBitmapToJpeg(Interaction& interaction, QWidget* parent, const FolderHandle& folder,
                         const QString& bitmapName, const QString& jpegName, int quality) {
    // A BMP file larger than that memory is not read at all: its picture
    // could not be held either.
    const FileContent bitmap = folder.ReadFile(bitmapName, PictureMemoryLimit());
    if (bitmap.errorNumber == EFBIG) {
        ShowConversionError(interaction, parent, "Not enough memory");
        return false;
    }
    QBuffer source;
    source.setData(bitmap.bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "bmp");
    const QSize size = bitmap.errorNumber == 0 ? reader.size() : QSize();
    if (!size.isValid() || size.isEmpty()) {
        ShowConversionError(interaction, parent, "Cannot find file");
        return false;
    }

    const QImage::Format storedFormat = reader.imageFormat();
    const int bitsPerPixel = QImage::toPixelFormat(storedFormat).bitsPerPixel();
    QImage image;
    if (storedFormat != QImage::Format_Invalid && FitsInMemory(size, bitsPerPixel))
        image = QImage(size, storedFormat);
    if (image.isNull()) {
        ShowConversionError(interaction, parent, "Not enough memory");
        return false;
    }
    if (!reader.read(&image) || image.size() != size) {
        ShowConversionError(interaction, parent, "Cannot load file");
        return false;
    }

    // The encoder gets 8-bit indexed pictures as they are, a 1-bit one
    // widened to 8 bits (when that fits) and everything deeper as 24-bit colour.
    const int depth = image.depth();
    if (depth == 1) {
        QImage widened = image.convertToFormat(QImage::Format_Indexed8);
        if (!widened.isNull()) image = std::move(widened);
    } else if (depth >= 16) {
        image = image.convertToFormat(QImage::Format_RGB888);
        if (image.isNull()) {
            ShowConversionError(interaction, parent, "Not enough memory");
            return false;
        }
    }

    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    if (!writer.write(image)) return false;
    // The viewer may open the picture at any moment: it appears whole or not
    // at all, and a link planted at its name is replaced, not written through.
    if (const auto failure = folder.WriteNewFile(jpegName, encoded)) return false;
    return true;
}

}  // namespace zelkor
