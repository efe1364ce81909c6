// libFuzzer target of the report viewer's layout: any bytes that read as a
// worked-solution document within the viewer's budget are laid out whole at
// the view's width, painted, painted again all selected in the view, copied
// and written as a PDF, without a crash, a hang or a sanitizer report; the
// viewer refuses the others before any layout. Runs on Qt's offscreen
// platform.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ReportMarkup.h"
#include "viewer/PictureFolder.h"
#include "viewer/ReportLayout.h"
#include "viewer/ReportView.h"
#include "viewer/ViewerTexts.h"

// Fontconfig keeps what it reads about the fonts until the process ends; that
// is not a leak of the layout.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelkor::ReportReading reading = zelkor::ReadReportDocument(
        std::string_view(reinterpret_cast<const char*>(data), size), zelkor::ReportBudget());
    if (reading.status != zelkor::ReportReading::Status::Read) return 0;
    const zelkor::Language language = zelkor::ReportLanguage(reading.document);
    // A folder that does not exist: the pictures are missing, as when the
    // document is opened away from them.
    zelkor::PictureFolder pictures(QStringLiteral("/nonexistent"));
    pictures.Plan(reading.document);
    const zelkor::ReportLayout layout(std::move(reading.document), pictures,
                                      zelkor::ViewerTexts::For(language));
    const auto built = layout.Build(1.0, zelkor::ReportLayout::Target::Screen);
    built->setTextWidth(800);
    (void)built->documentLayout()->documentSize();
    QImage page(800, 600, QImage::Format_RGB32);
    QPainter painter(&page);
    built->drawContents(&painter, QRectF(0, 0, 800, 600));
    QTextCursor all(built.get());
    all.select(QTextCursor::Document);
    (void)zelkor::ReportLayout::CopyText(all);
    // All of it selected in the view, as Ctrl+A leaves it, and painted.
    zelkor::ReportView view;
    view.resize(800, 600);
    view.setDocument(built.get());
    view.selectAll();
    (void)view.viewport()->grab();
    // Written as a PDF, as Export to PDF writes it, at a low resolution:
    // all of it laid out in pages, its first pages drawn. Page after page
    // costs the sanitizers' allocator some fifty times what it costs the
    // viewer; the viewer's benchmark measures whole exports.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(72);
    QPageRanges firstPages;
    firstPages.addRange(1, 3);
    writer.setPageRanges(firstPages);
    layout.BuildForPrinting(writer)->print(&writer);
    return 0;
}
