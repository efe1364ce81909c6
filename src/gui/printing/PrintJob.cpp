#include "gui/printing/PrintJob.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "gui/platform/Interaction.h"

namespace zelkor {

namespace {

constexpr double kMillimetresPerInch = 25.4;

// Page geometry, millimetres from the top-left corner of the printable area.
constexpr double kTextLeft = 10;
constexpr double kTitleTop = 10;
constexpr QRectF kRule(10, 14.5, 170, 0.5);
constexpr double kReportTop = 18;
constexpr double kLinePitch = 4;
constexpr double kPlateHeadingTop = 200;
constexpr double kPlateListTop = 205;

// Fonts of the pages, in points.
constexpr double kTitlePoints = 11;
constexpr double kListPoints = 10;

QFont PageFont(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// Arial 11 bold; Liberation Sans stands in where Arial is not installed.
QFont TitleFont() {
    return PageFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, kTitlePoints,
                    true);
}

// Courier New 10 bold, fixed pitch so that the report's columns line up.
QFont ListFont() {
    QFont font = PageFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
                          kListPoints, true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Writes on the current page. The painter stays in device pixels, so fonts
// take their point sizes at the device's own resolution; positions are
// given in millimetres and converted here.
class PageWriter {
  public:
    PageWriter(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter),
          device_(device),
          printer_(dynamic_cast<QPrinter*>(&device)),
          pixelsPerMillimetreX_(device.logicalDpiX() / kMillimetresPerInch),
          pixelsPerMillimetreY_(device.logicalDpiY() / kMillimetresPerInch) {}

    void SetFont(const QFont& font) {
        painter_.setFont(font);
        ascent_ = QFontMetricsF(painter_.font(), &device_).ascent();
    }

    // A text with the top-left corner of its first character cell at (x, y) mm.
    void WriteText(double x, double y, const QString& text) {
        if (text.isEmpty()) return;
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF(x * pixelsPerMillimetreX_, y * pixelsPerMillimetreY_ + ascent_),
                          text);
    }

    // The lines of `text` from `top` down, one every 4 mm; empty lines take
    // their place without ink. False when the device failed on the way.
    bool Lines(const std::string& text, double top) {
        double y = top;
        for (const std::string& line : PrintedLines(text)) {
            WriteText(kTextLeft, y, QString::fromStdString(line));
            if (Failed()) return false;
            y += kLinePitch;
        }
        return true;
    }

    void FilledBar(const QRectF& millimetres) {
        painter_.fillRect(
            QRectF(millimetres.x() * pixelsPerMillimetreX_, millimetres.y() * pixelsPerMillimetreY_,
                   millimetres.width() * pixelsPerMillimetreX_,
                   millimetres.height() * pixelsPerMillimetreY_),
            Qt::black);
    }

    // Lets `draw` work in millimetres, then returns to device pixels.
    void Diagram(const PrintedPages& pages, bool blackAndWhite) {
        if (!pages.drawDiagram) return;
        DiagramTarget target;
        target.kind = DrawingTarget::Printer;
        target.blackAndWhite = blackAndWhite;
        target.printerPixelsPerMillimetre = pixelsPerMillimetreX_;
        painter_.save();
        painter_.scale(pixelsPerMillimetreX_, pixelsPerMillimetreY_);
        pages.drawDiagram(painter_, target);
        if (painter_.isActive()) painter_.restore();
    }

    // The device gave up: the painter ended or the printer reports an error.
    bool Failed() const {
        if (!painter_.isActive()) return true;
        if (printer_ == nullptr) return false;
        const QPrinter::PrinterState state = printer_->printerState();
        return state == QPrinter::Error || state == QPrinter::Aborted;
    }

  private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    QPrinter* printer_;  // the device when it is a printer, for its state
    double pixelsPerMillimetreX_;
    double pixelsPerMillimetreY_;
    double ascent_ = 0;  // device pixels of the current font above its baseline
};

// Page 1: title, rule and the report. False when the device failed on it.
bool PrintReportPage(PageWriter& page, const PrintedPages& pages) {
    const std::string report = PrintedReportText(pages.report);
    page.SetFont(TitleFont());
    page.WriteText(kTextLeft, kTitleTop, QString::fromStdString(PrintTitle(pages.report.language)));
    page.FilledBar(kRule);
    if (page.Failed()) return false;
    page.SetFont(ListFont());
    return page.Lines(report, kReportTop);
}

// Page 2: plate heading, plate list and the diagram above them.
bool PrintPlatesPage(PageWriter& page, const PrintedPages& pages, bool blackAndWhite) {
    page.SetFont(ListFont());
    page.WriteText(kTextLeft, kPlateHeadingTop,
                   QString::fromStdString(PlateListHeading(pages.report.language)));
    if (page.Failed()) return false;
    if (!page.Lines(pages.plateTable, kPlateListTop)) return false;
    page.Diagram(pages, blackAndWhite);
    return !page.Failed();
}

}  // namespace

PrintResult PrintCopies(Interaction& interaction, QPagedPaintDevice& device, int copies,
                        bool collate, bool blackAndWhite, const PrintedPages& pages,
                        QWidget* messageParent) {
    // The pages are laid out for a portrait sheet, and the copies come from
    // the loops below: the device prints each page once.
    device.setPageOrientation(QPageLayout::Portrait);
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        printer->setCopyCount(1);
        printer->setFullPage(false);
    }

    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Millimeter);
    if (!PaperLargeEnough(printable.width(), printable.height())) {
        interaction.ShowMessage(
            messageParent, QString::fromStdString(PaperTooSmallMessage(pages.report.language)),
            QStringLiteral("Error"), MessageIcon::Exclamation, MessageButtons::Ok);
        return PrintResult::PaperTooSmall;
    }

    const std::vector<int> order = PageOrder(copies, collate);
    if (order.empty()) return PrintResult::Printed;

    QPainter painter;
    if (!painter.begin(&device)) return PrintResult::DeviceFailed;
    PageWriter page(painter, device);
    bool failed = false;
    bool firstPage = true;
    for (const int pageNumber : order) {
        // Every page starts on a sheet of its own, also after a page that
        // failed half-way; the last page needs no break of its own.
        if (!firstPage && !device.newPage()) failed = true;
        firstPage = false;
        const bool printed = pageNumber == 1 ? PrintReportPage(page, pages)
                                             : PrintPlatesPage(page, pages, blackAndWhite);
        if (!printed) failed = true;
    }
    if (painter.isActive() && !painter.end()) failed = true;
    return failed ? PrintResult::DeviceFailed : PrintResult::Printed;
}

PrintResult RunPrintCommand(Interaction& interaction, QPrinter& printer,
                            const PrinterList& printers, bool calculationFailed,
                            const PrintedPages& pages, QWidget* parent,
                            const std::function<void(const PrintChoice&)>& storeChoice) {
    if (printers.names.isEmpty()) return PrintResult::NoPrinter;
    if (calculationFailed) return PrintResult::CalculationError;

    PrintDialog dialog(interaction, pages.report.language, printers, parent);
    interaction.RunModal(dialog);
    const PrintChoice choice = dialog.Choice();
    if (storeChoice) storeChoice(choice);
    if (!choice.accepted) return PrintResult::Cancelled;

    // A printer set to write a file keeps writing it.
    if (printer.outputFormat() == QPrinter::NativeFormat && !choice.printerName.isEmpty())
        printer.setPrinterName(choice.printerName);
    return PrintCopies(interaction, printer, choice.copies, choice.collate, choice.blackAndWhite,
                       pages, parent);
}

}  // namespace zelkor
