// Build tool: turns a user manual written in Markdown into an A4 PDF with Qt
// alone (QTextDocument reads the Markdown, QPdfWriter writes the pages), so
// the manuals need no document tool beyond the compiler and Qt.
//
//   zelkor_manualpdf <manual.md> <output.pdf>
//
// Pictures named in the Markdown are read relative to the manual's folder
// and scaled to the width of the text.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <optional>

#include "fileio/AtomicFile.h"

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

// The pages (from 0) on which a block's first and last lines stand, in a
// document laid out in pages of `pageHeight` layout pixels.
struct PageSpan {
    int first = 0;
    int last = 0;
};

PageSpan PagesOf(const QTextBlock& block, double pageHeight) {
    const QTextLayout* lines = block.layout();
    if (lines->lineCount() == 0) return {};
    // The block's layout stands where the document's layout put it.
    const double top = lines->position().y() + lines->lineAt(0).rect().top();
    const double bottom =
        lines->position().y() + lines->lineAt(lines->lineCount() - 1).rect().bottom();
    // A line that ends on a page's foot still belongs to that page.
    constexpr double kOnTheFoot = 1e-6;
    return {static_cast<int>(std::floor(top / pageHeight)),
            static_cast<int>(std::floor((bottom - kOnTheFoot) / pageHeight))};
}

// Lays the manual out so that every paragraph lies whole on one page: the
// page is cut only between blocks, and a heading goes over to the next page
// with the text it heads. (The text layout itself never cuts a line, but
// drawing a page also sends the lines of a paragraph cut just before it.)
void KeepBlocksOnTheirPages(QTextDocument& document) {
    const double pageHeight = document.pageSize().height();
    const auto startsNewPage = [](const QTextBlock& block) {
        return (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    };
    // Each pass moves one block to the top of the next page and lays the
    // document out again; a block already at a page's top is not moved twice.
    for (bool moved = true; moved;) {
        moved = false;
        document.pageCount();  // lays the document out afresh
        for (QTextBlock block = document.begin(); block.isValid() && !moved; block = block.next()) {
            QTextBlock toMove;
            const PageSpan span = PagesOf(block, pageHeight);
            const QTextBlock next = block.next();
            const bool heading = block.blockFormat().headingLevel() > 0;
            if (span.first != span.last) {
                toMove = block;
                const QTextBlock previous = block.previous();
                if (previous.isValid() && previous.blockFormat().headingLevel() > 0 &&
                    PagesOf(previous, pageHeight).last == span.first)
                    toMove = previous;
            } else if (heading && next.isValid() && PagesOf(next, pageHeight).first != span.last) {
                toMove = block;
            }
            if (!toMove.isValid() || startsNewPage(toMove)) continue;
            QTextBlockFormat format = toMove.blockFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() |
                                      QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(toMove).setBlockFormat(format);
            moved = true;
        }
    }
}

// True when every block lies whole on one page; drawing the pages relies
// on it.
bool EveryBlockOnOnePage(const QTextDocument& document) {
    const double pageHeight = document.pageSize().height();
    document.pageCount();  // lays the document out afresh
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const PageSpan span = PagesOf(block, pageHeight);
        if (span.first != span.last) {
            Fail(QStringLiteral("a paragraph runs over the foot of page ") +
                 QString::number(span.first + 1) + QStringLiteral(": ") + block.text().left(60));
            return false;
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
    // The text layout places lines in 1/64 pixels: a page height it holds
    // exactly puts its page breaks where the pages below are cut.
    constexpr double kLayoutSteps = 64.0;
    const QSizeF pageInLayout(text.width() * toLayout,
                              std::floor(text.height() * toLayout * kLayoutSteps) / kLayoutSteps);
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
    KeepBlocksOnTheirPages(document);
    if (!EveryBlockOnOnePage(document)) return 1;

    // The PDF is made in memory and written at once, every write checked, so
    // a full disk fails the build instead of leaving a short manual.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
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
            // The text layout draws every line that touches the rectangle,
            // clipped: the last line of the page before and the first of
            // the page after would stand, invisible, in this page's text.
            // A rectangle a hair inside the page keeps them out.
            constexpr double kInside = 0.5;  // layout pixels
            document.drawContents(
                &painter, QRectF(0, index * pageInLayout.height() + kInside, pageInLayout.width(),
                                 pageInLayout.height() - 2 * kInside));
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
    if (const std::optional<zelkor::FileWriteFailure> failure =
            zelkor::WriteFileAtomically(output, pdf.data())) {
        Fail(QStringLiteral("cannot write ") + output + QStringLiteral(": ") +
             failure->description);
        return 1;
    }
    return 0;
}
