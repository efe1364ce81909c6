// The conversion of the report's diagram picture from BMP to JPEG: the
// picture kept, the depths widened, and the three messages of a BMP that
// cannot be converted.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

#include "gui/commands/JpegConversion.h"
#include "support/FakeInteraction.h"

namespace zelkor::testing {
namespace {

// The 54 bytes of a BMP's file and information headers, uncompressed.
QByteArray BitmapHeaders(qint32 width, qint32 height, quint16 bitsPerPixel) {
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54, bytes.data() + 2);   // file size
    qToLittleEndian<quint32>(54, bytes.data() + 10);  // offset of the pixels
    qToLittleEndian<quint32>(40, bytes.data() + 14);  // size of the information header
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);  // planes
    qToLittleEndian<quint16>(bitsPerPixel, bytes.data() + 28);
    return bytes;
}

class JpegConversion : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    void WriteBytes(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    FakeInteraction interaction_;

  private:
    QTemporaryDir folder_;
};

TEST_F(JpegConversion, TheImageWriterCanEncodeJpeg) {
    // The encoder is Qt's JPEG image-format plugin, loaded at run time.
    EXPECT_TRUE(QImageWriter::supportedImageFormats().contains("jpg"));
}

TEST_F(JpegConversion, KeepsThePictureOfEveryDepth) {
    QImage colour(700, 700, QImage::Format_RGB32);
    colour.fill(QColor(0, 0, 255));
    QImage mono(64, 48, QImage::Format_Mono);
    mono.fill(1);
    const std::pair<const char*, QImage> pictures[] = {{"colour", colour}, {"mono", mono}};
    for (const auto& [name, picture] : pictures) {
        const QString bitmap = Path(name) + ".bmp";
        const QString jpeg = Path(name) + ".jpg";
        ASSERT_TRUE(picture.save(bitmap, "BMP")) << name;

        EXPECT_TRUE(ConvertBitmapToJpeg(interaction_, nullptr, bitmap, jpeg, 95)) << name;

        QImageReader reader(jpeg);
        EXPECT_EQ(reader.format(), "jpeg") << name;
        const QImage converted = reader.read();
        EXPECT_EQ(converted.size(), picture.size()) << name;
        // A quality of 95 keeps a flat colour within a few steps.
        const QColor centre = converted.pixelColor(converted.width() / 2, converted.height() / 2);
        const QColor expected = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        EXPECT_NEAR(centre.red(), expected.red(), 4) << name;
        EXPECT_NEAR(centre.green(), expected.green(), 4) << name;
        EXPECT_NEAR(centre.blue(), expected.blue(), 4) << name;
    }
    EXPECT_TRUE(interaction_.messages.empty());
}

struct FailureCase {
    const char* name;
    QByteArray bytes;  // the BMP's content; empty writes no file at all
    const char* message;
};

TEST_F(JpegConversion, ABitmapThatCannotBeConvertedShowsItsMessageAndWritesNothing) {
    const FailureCase cases[] = {
        {"Missing", {}, "Cannot find file"},
        {"NotABitmap", "plain text, not a picture", "Cannot find file"},
        // 10000 x 10000 pixels would take 400 MB once decoded.
        {"TooLargeToHold", BitmapHeaders(10000, 10000, 24), "Not enough memory"},
        {"HeadersWithoutPixels", BitmapHeaders(700, 700, 24), "Cannot load file"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bitmap = Path(c.name) + ".bmp";
        const QString jpeg = Path(c.name) + ".jpg";
        if (!c.bytes.isEmpty()) WriteBytes((QByteArray(c.name) + ".bmp").constData(), c.bytes);
        interaction_.messages.clear();
        interaction_.messageAnswers = {MessageAnswer::Ok};

        EXPECT_FALSE(ConvertBitmapToJpeg(interaction_, nullptr, bitmap, jpeg, 95));

        ASSERT_EQ(interaction_.messages.size(), 1u);
        const ShownMessage& shown = interaction_.messages.front();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.title, "Error encountered!");
        EXPECT_EQ(shown.icon, MessageIcon::None);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_FALSE(QFile::exists(jpeg));
    }
}

}  // namespace
}  // namespace zelkor::testing
