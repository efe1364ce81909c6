// Build tool: turns a user manual written in Markdown into an A4 PDF with Qt
// alone (QTextDocument reads the Markdown, QPdfWriter writes the pages), so
// the manuals need no document tool beyond the compiler and Qt.
//
//   zelkor_manualpdf <manual.md> <output.pdf>
//
// Pictures named in the Markdown are read relative to the manual's folder
// and scaled to the width of the text.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>

namespace {

// Layout units of the document: pixels of a 96-dpi page.
constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMillimetres = 20.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr int kPdfResolution = 300;                 // dots per inch of the PDF's coordinates
constexpr qint64 kLargestManual = 1 << 20;          // bytes
constexpr qint64 kLargestPicture = 32 * (1 << 20);  // bytes

void Fail(const QString& message) {
    std::fprintf(stderr, "zelkor_manualpdf: %s\n", qPrintable(message));
}

// The whole file when it is a regular file no larger than `largest` bytes.
bool ReadWholeFile(const QString& path, qint64 largest, QByteArray& contents) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largest) {
        Fail(QStringLiteral("not a file of sane size: ") + path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read ") + path);
        return false;
    }
    contents = file.read(largest + 1);
    return contents.size() <= largest;
}

// Loads every picture the Markdown names from the manual's folder and makes
// it as wide as the text, keeping its proportions.
bool PlacePictures(QTextDocument& document, const QString& folder, double textWidth) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.isValid() || !piece.charFormat().isImageFormat()) continue;
            QTextImageFormat format = piece.charFormat().toImageFormat();
            const QString name = format.name();
            QByteArray bytes;
            if (!ReadWholeFile(QFileInfo(folder + QLatin1Char('/') + name).absoluteFilePath(),
                               kLargestPicture, bytes))
                return false;
            QImage picture;
            if (!picture.loadFromData(bytes) || picture.width() <= 0) {
                Fail(QStringLiteral("not a picture: ") + name);
                return false;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
            format.setWidth(textWidth);
            format.setHeight(textWidth * picture.height() / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(piece.position());
            cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        Fail(QStringLiteral("usage: zelkor_manualpdf <manual.md> <output.pdf>"));
        return 2;
    }
    const QString input = arguments.at(1);
    const QString output = arguments.at(2);

    QByteArray markdown;
    if (!ReadWholeFile(input, kLargestManual, markdown)) return 1;

    const QPageLayout page(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
    const QRectF text = page.paintRect(QPageLayout::Millimeter);
    const double toLayout = kLayoutDpi / kMillimetresPerInch;
    const QSizeF pageInLayout(text.width() * toLayout, text.height() * toLayout);
    // The page number sits in the lower margin, below the text.
    const double footerInLayout = 8.0 * toLayout;

    QTextDocument document;
    QFont body(QStringLiteral("Liberation Sans"));
    body.setPointSizeF(10.5);
    document.setDefaultFont(body);
    document.setDocumentMargin(0);
    document.setPageSize(pageInLayout);
    document.setMarkdown(QString::fromUtf8(markdown));
    if (!PlacePictures(document, QFileInfo(input).absolutePath(), pageInLayout.width())) return 1;

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("cannot write ") + output);
        return 1;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(page);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("Zelkor"));
        writer.setTitle(document.firstBlock().text());

        QPainter painter(&writer);
        const double scale = kPdfResolution / kLayoutDpi;
        const int pages = document.pageCount();
        for (int index = 0; index < pages; ++index) {
            if (index > 0) writer.newPage();
            painter.save();
            painter.scale(scale, scale);
            painter.translate(0, -index * pageInLayout.height());
            document.drawContents(&painter, QRectF(0, index * pageInLayout.height(),
                                                   pageInLayout.width(), pageInLayout.height()));
            painter.restore();

            painter.save();
            painter.scale(scale, scale);
            // Sized in layout pixels, so the painter's scale makes it 9 pt.
            QFont footer = body;
            footer.setPixelSize(12);
            painter.setFont(footer);
            painter.setPen(QColor(90, 90, 90));
            painter.drawText(
                QRectF(0, pageInLayout.height() + footerInLayout / 2, pageInLayout.width(),
                       footerInLayout),
                Qt::AlignHCenter | Qt::AlignTop,
                QString::number(index + 1) + QStringLiteral(" / ") + QString::number(pages));
            painter.restore();
        }
        if (!painter.end()) {
            Fail(QStringLiteral("cannot write the pages of ") + output);
            return 1;
        }
    }
    if (!file.commit()) {
        Fail(QStringLiteral("cannot write ") + output);
        return 1;
    }
    return 0;
}
