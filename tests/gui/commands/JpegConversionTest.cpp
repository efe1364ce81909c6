// The conversion of the report's diagram picture from BMP to JPEG: the
// picture kept, the depths widened, and the three messages of a BMP that
// cannot be converted.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

#include "fileio/FolderHandle.h"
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
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(handle_.IsOpen());
    }

    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    void WriteBytes(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Converts `bitmap` and expects `message` alone, and no `jpeg`.
    void ExpectRefused(const QString& bitmap, const QString& jpeg, const char* message) {
        interaction_.messages.clear();
        interaction_.messageAnswers = {MessageAnswer::Ok};

        EXPECT_FALSE(ConvertBitmapToJpeg(interaction_, nullptr, handle_, bitmap, jpeg, 95));

        ASSERT_EQ(interaction_.messages.size(), 1u);
        const ShownMessage& shown = interaction_.messages.front();
        EXPECT_EQ(shown.text, message);
        EXPECT_EQ(shown.title, "Error encountered!");
        EXPECT_EQ(shown.icon, MessageIcon::None);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_FALSE(QFileInfo::exists(Path(jpeg.toLatin1().constData())));
    }

    FakeInteraction interaction_;

  private:
    QTemporaryDir folder_;

  protected:
    // The same folder as the report holds it; made after it.
    const FolderHandle handle_{folder_.path()};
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
        const QString bitmap = QString::fromLatin1(name) + ".bmp";
        const QString jpeg = QString::fromLatin1(name) + ".jpg";
        ASSERT_TRUE(picture.save(handle_.FilePath(bitmap), "BMP")) << name;

        EXPECT_TRUE(ConvertBitmapToJpeg(interaction_, nullptr, handle_, bitmap, jpeg, 95)) << name;

        QImageReader reader(handle_.FilePath(jpeg));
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
        const QString bitmap = QString::fromLatin1(c.name) + ".bmp";
        const QString jpeg = QString::fromLatin1(c.name) + ".jpg";
        if (!c.bytes.isEmpty()) WriteBytes((QByteArray(c.name) + ".bmp").constData(), c.bytes);
        ExpectRefused(bitmap, jpeg, c.message);
    }
}

// The BMP is read from the folder's handle only: a link at its name is not
// followed, and a file larger than any picture the program may decode is not
// read at all.
TEST_F(JpegConversion, ABitmapBehindALinkOrLargerThanAnyPictureIsNotRead) {
    QTemporaryDir outside;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString theirs = outside.filePath("theirs.bmp");
    ASSERT_TRUE(picture.save(theirs, "BMP"));
    ASSERT_TRUE(QFile::link(theirs, Path("linked.bmp")));
    ExpectRefused("linked.bmp", "linked.jpg", "Cannot find file");

    // A sparse file one byte past the limit costs no disk.
    QFile huge(Path("huge.bmp"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.write(BitmapHeaders(700, 700, 24)) == 54);
    ASSERT_TRUE(huge.resize(qint64(QImageReader::allocationLimit()) * 1024 * 1024 + 1));
    huge.close();
    ExpectRefused("huge.bmp", "huge.jpg", "Not enough memory");
}

}  // namespace
}  // namespace zelkor::testing
