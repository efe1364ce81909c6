// Tests of the viewer's JPEG decoding: the program's picture decodes as Qt's
// own reader decodes it, each limit refuses what passes it and takes what
// stands at it, a picture is decoded scaled towards its shown size, and the
// picture folder reads and decodes each file once, hard links included.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <optional>
#include <ostream>

#include "HandMadeJpeg.h"
#include "viewer/JpegPicture.h"
#include "viewer/PictureFolder.h"

namespace zelkor {
namespace {

using namespace zelkor::testing;

const QString kPicture = QStringLiteral(ZELKOR_TEST_DATA_DIR "/mcth_temp100000.jpg");

// The viewer's own limits.
constexpr JpegLimits kLimits{PictureFolder::kMaxStoredPixels, PictureFolder::kMaxScans,
                             PictureFolder::kMaxDecoderBytes};

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Encoded(const QImage& image, const char* format) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A picture drawn and written as "View report" writes its diagram: 700 x
// 700 pixels of lines, curves and text in colour, 24-bit, through Qt's JPEG
// writer at quality 95.
QByteArray ProgramsPicture() {
    QImage drawn(700, 700, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawRect(60, 20, 620, 620);
    painter.drawLine(60, 640, 680, 20);
    painter.setPen(QPen(Qt::red, 1.5));
    painter.drawEllipse(QPointF(200, 400), 150, 260);
    painter.setPen(Qt::darkGreen);
    for (int step = 0; step < 12; ++step) {
        painter.drawLine(100 + 40 * step, 600 - 40 * step, 140 + 40 * step, 600 - 40 * step);
        painter.drawText(QPointF(20, 640 - 50 * step), QString::number(step / 10.0));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(95);
    writer.write(drawn.convertToFormat(QImage::Format_RGB888));
    return bytes;
}

// The report's picture shows exactly as it did through Qt's JPEG reader, at
// its own size and at the sizes the screen scales it to: the sample report's
// and one written as the program writes it.
TEST(JpegPicture, TheProgramsPictureDecodesAsQtsReaderDecodesIt) {
    const QByteArray sample = Bytes(kPicture);
    const QByteArray written = ProgramsPicture();
    for (const QByteArray* bytes : {&sample, &written}) {
        ASSERT_FALSE(bytes->isEmpty());
        const std::optional<QSize> stored = ReadJpegSize(*bytes, kLimits);
        ASSERT_TRUE(stored.has_value());
        const int side = stored->width();
        for (const QSize size : {QSize(side, side), QSize(side * 7 / 10, side * 7 / 10),
                                 QSize(side * 3 / 7, side * 3 / 7), QSize(side / 8, side / 8),
                                 QSize(side, side / 2), QSize(1, 1)}) {
            QBuffer buffer(const_cast<QByteArray*>(bytes));
            QImageReader reader(&buffer, "jpg");
            if (size != *stored) reader.setScaledSize(size);
            const QImage expected = reader.read();
            ASSERT_EQ(expected.format(), QImage::Format_RGB32);
            EXPECT_EQ(DecodeJpeg(*bytes, size, kLimits), expected)
                << side << ": " << size.width() << "x" << size.height();
        }
    }
    EXPECT_EQ(ReadJpegSize(written, kLimits), QSize(700, 700));
}

// Decoded at the smallest scale of eighths at least as large as asked, then
// scaled smoothly: a grey 4096 x 1024 picture asked at 700 x 300 decodes at
// 3/8 (1536 x 384) and ends at 700 x 300.
TEST(JpegPicture, DecodesScaledTowardsTheShownSize) {
    const QByteArray bytes = BaselineJpeg(4096, 1024);
    for (const QSize size : {QSize(700, 300), QSize(512, 128), QSize(4096, 1)}) {
        const QImage decoded = DecodeJpeg(bytes, size, kLimits);
        EXPECT_EQ(decoded.size(), size);
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded.pixel(0, 0), qRgb(128, 128, 128));  // DC 0 is mid grey
    }
    // Never larger than stored.
    EXPECT_TRUE(DecodeJpeg(bytes, QSize(4097, 1024), kLimits).isNull());
    EXPECT_TRUE(DecodeJpeg(bytes, QSize(0, 10), kLimits).isNull());
}

struct LimitRow {
    const char* name;
    QByteArray bytes;
    bool sizeRead;  // the header reads; the decoder stops later
};

void PrintTo(const LimitRow& row, std::ostream* out) { *out << row.name; }

QByteArray Truncated() {
    const QByteArray whole = Bytes(kPicture);
    return whole.left(whole.size() / 2);
}

// Each limit, and each file that is not a picture the decoder takes.
const LimitRow kRefusedRows[] = {
    {"ProgressivePastTheScanLimit", ProgressiveJpeg(1024, 1024, PictureFolder::kMaxScans + 1),
     true},
    {"PastThePixelBudget", BaselineJpeg(4096, 1025), false},
    {"Png", Encoded(QImage(64, 64, QImage::Format_RGB32), "PNG"), false},
    {"Bmp", Encoded(QImage(64, 64, QImage::Format_RGB32), "BMP"), false},
    {"Empty", QByteArray(), false},
    {"Truncated", Truncated(), true},
    {"TwoFrameHeaders",
     kJpegStart + JpegQuantisation() + JpegFrame(0xC0, 256, 256) + JpegFrame(0xC0, 4000, 4000) +
         BaselineJpeg(4000, 4000).mid(2 + 69 + 13),
     false},
    // Declares 256 x 256 and holds the scan of 4000 x 4000: the rest of
    // the scan is damage after the last row.
    {"DeclaredSmallerThanHeld", BaselineJpeg(4000, 4000, 1, 256, 256), true},
    {"FourComponents", BaselineJpeg(64, 64, 4), false},
    {"TwelveBitSamples",
     kJpegStart + JpegQuantisation() + JpegFrame(0xC1, 64, 64, 1, 12) + JpegHuffman(0, 0) +
         JpegHuffman(1, 0) + JpegScan({1}, 0, 63) + JpegZeroBits(2 * 64) + kJpegEnd,
     false},
    {"ThreeCodesOfOneBit",
     BaselineJpeg(64, 64).replace(
         JpegHuffman(0, 0), JpegSegment(0xC4, QByteArray("\x00\x03", 2) + QByteArray(15, '\0') +
                                                  QByteArray("\x00\x01\x02", 3))),
     true},
};

class RefusedPictures : public ::testing::TestWithParam<LimitRow> {};

TEST_P(RefusedPictures, AreNotDecoded) {
    const LimitRow& row = GetParam();
    const std::optional<QSize> size = ReadJpegSize(row.bytes, kLimits);
    EXPECT_EQ(size.has_value(), row.sizeRead);
    if (size) {
        EXPECT_TRUE(DecodeJpeg(row.bytes, *size, kLimits).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(JpegPicture, RefusedPictures, ::testing::ValuesIn(kRefusedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What stands at each limit decodes: the limits refuse only what passes them.
TEST(JpegPicture, DecodesWhatStandsAtEachLimit) {
    const struct {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"scans", ProgressiveJpeg(1024, 1024, PictureFolder::kMaxScans)},
        {"pixels", BaselineJpeg(4096, 1024)},
        // Three components at full resolution: 25 MB of coefficients.
        {"working memory", ProgressiveDcJpeg(2048, 2048, 3)},
        {"colour", BaselineJpeg(64, 64, 3)},
    };
    for (const auto& row : rows) {
        const std::optional<QSize> size = ReadJpegSize(row.bytes, kLimits);
        ASSERT_TRUE(size.has_value()) << row.name;
        const QSize shown = size->boundedTo(QSize(600, 600));
        EXPECT_EQ(DecodeJpeg(row.bytes, shown, kLimits).size(), shown) << row.name;
    }
}

// The decoder stops where its working memory would pass the cap: here a
// progressive picture that keeps 25 MB of coefficients, under a 16 MB cap.
TEST(JpegPicture, StopsAtTheWorkingMemoryCap) {
    const QByteArray bytes = ProgressiveDcJpeg(2048, 2048, 3);
    JpegLimits limits = kLimits;
    limits.maxWorkingBytes = 16 * 1024 * 1024;
    EXPECT_EQ(ReadJpegSize(bytes, limits), QSize(2048, 2048));
    EXPECT_TRUE(DecodeJpeg(bytes, QSize(512, 512), limits).isNull());
    limits.maxWorkingBytes = 32 * 1024 * 1024;
    EXPECT_EQ(DecodeJpeg(bytes, QSize(512, 512), limits).size(), QSize(512, 512));
}

ReportDocument ShowingPictures(std::initializer_list<const char*> names, int millimetres = 130) {
    ReportDocument document;
    for (const char* name : names) {
        MarkupItem picture;
        picture.kind = MarkupKind::Picture;
        picture.text = name;
        picture.widthMillimetres = std::int16_t(millimetres);
        picture.heightMillimetres = std::int16_t(millimetres);
        document.statement.push_back(std::move(picture));
    }
    return document;
}

// Names of one file, hard links included, are decoded once; a copy is a
// file of its own.
TEST(PictureFolder, DecodesEachFileOnceWhateverItsNames) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(kPicture, folder.filePath("a.jpg")));
    ASSERT_TRUE(QFile::copy(kPicture, folder.filePath("copy.jpg")));
    for (const char* link : {"b.jpg", "c.jpg", "d.jpg"}) {
        ASSERT_EQ(::link(QFile::encodeName(folder.filePath("a.jpg")).constData(),
                         QFile::encodeName(folder.filePath(link)).constData()),
                  0);
    }
    PictureFolder pictures(folder.path());
    pictures.Plan(ShowingPictures({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "copy.jpg"}));
    EXPECT_EQ(pictures.Decodes(), 2);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "copy.jpg"}) {
        EXPECT_EQ(pictures.Load(name).size(), QSize(350, 350)) << name;
    }
    // One image for the names of one file: the layout scales it once.
    EXPECT_EQ(pictures.Load("d.jpg").cacheKey(), pictures.Load("a.jpg").cacheKey());
    EXPECT_NE(pictures.Load("copy.jpg").cacheKey(), pictures.Load("a.jpg").cacheKey());
}

// The document's pictures hold at most kMaxStoredPixels together: two that
// fill it are decoded, the next (by name) is not, however small.
TEST(PictureFolder, DecodesNoMorePixelsThanTheDocumentsBudget) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name[0] == 'c' ? BaselineJpeg(64, 64) : BaselineJpeg(2048, 1024));
    }
    PictureFolder pictures(folder.path());
    // Shown at 50 mm, their decoded copies take little memory.
    pictures.Plan(ShowingPictures({"a.jpg", "b.jpg", "c.jpg"}, 50));
    static_assert(2 * 2048 * 1024 == PictureFolder::kMaxStoredPixels);
    EXPECT_FALSE(pictures.Load("a.jpg").isNull());
    EXPECT_FALSE(pictures.Load("b.jpg").isNull());
    EXPECT_TRUE(pictures.Load("c.jpg").isNull());
    EXPECT_EQ(pictures.Decodes(), 2);
}

}  // namespace
}  // namespace zelkor
