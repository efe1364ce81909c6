#include "gui/mainwindow/PrintCommand.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

std::string TextOf(const MainWindow& window, InputBox box) {
    return window.Box(box)->text().toStdString();
}

}  // namespace

QString PrintJobName(const QString& projectPath) {
    const QString fileName = QFileInfo(projectPath).fileName();
    return fileName.isEmpty() ? QStringLiteral("Zelkor") : QStringLiteral("Zelkor - ") + fileName;
}

PrinterAccess PrinterAccess::System() {
    return {&PrinterList::Installed,
            [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); }};
}

PrintCommand::PrintCommand(MainWindow& window, PrinterAccess printers)
    : window_(window), printers_(std::move(printers)) {}

PrintedPages PrintCommand::Pages() const {
    const ProgramState& state = window_.State();
    PrintedPages pages;
    PrintReportInputs& report = pages.report;
    report.language = state.language;
    report.decimalSymbol = state.decimalSymbol.toStdString();
    report.moreVolatileName = TextOf(window_, InputBox::MoreVolatileName);
    report.lessVolatileName = TextOf(window_, InputBox::LessVolatileName);
    report.boxes = window_.Panel()->CalculationTexts();
    report.results = {
        TextOf(window_, InputBox::Rmin),          TextOf(window_, InputBox::QLine),
        TextOf(window_, InputBox::EnrichingLine), TextOf(window_, InputBox::ExhaustingLine),
        TextOf(window_, InputBox::QPoint),        TextOf(window_, InputBox::Pinch),
        TextOf(window_, InputBox::FeedPlate),     TextOf(window_, InputBox::PlateCount)};
    report.platesAtUnitEfficiency = window_.PlatesAtFullEfficiency();
    report.tableMode = state.tableMode;
    report.lastTableRow = state.vleTable.lastRow;
    report.equilibriumTable = window_.Tables().equilibriumTableText;
    pages.plateTable = window_.Tables().plateTableText;
    // Every page 2 runs the window's calculation again, drawing on the page
    // only: the screen diagram and its markers stay as they are.
    MainWindow* window = &window_;
    pages.drawDiagram = [window](QPainter& painter, const DiagramTarget& target) {
        const PrinterPage page{&painter, target.printerPixelsPerMillimetre};
        window->Recalculate(DrawingTarget::Printer, &page);
    };
    return pages;
}

PrintResult PrintCommand::Run() {
    PrinterList printers = printers_.installed ? printers_.installed() : PrinterList{};
    // The printer chosen earlier in this run stays current while it is
    // installed; without a default printer the first one is current, so that
    // a job never goes to no printer at all.
    if (!chosenPrinter_.isEmpty() && printers.names.contains(chosenPrinter_))
        printers.current = chosenPrinter_;
    else if (!printers.names.isEmpty() && !printers.names.contains(printers.current))
        printers.current = printers.names.front();
    // A failure the label's timer has not shown yet counts too, so that no
    // half-calculated problem is printed.
    const bool calculationFailed = window_.CalculationErrorShowing();
    if (printers.names.isEmpty()) return PrintResult::NoPrinter;
    if (calculationFailed) return PrintResult::CalculationError;

    // Every page 2 calculates the boxes' inputs afresh; page 1 reads the
    // same results, also when an input was typed without Enter since the
    // last run. This run draws on no page and leaves the screen as it is.
    const PrinterPage noPage;
    window_.Recalculate(DrawingTarget::Printer, &noPage);
    if (window_.LastOutcome().progress != CalculationProgress::Completed)
        return PrintResult::CalculationError;

    const std::unique_ptr<QPrinter> printer = printers_.create ? printers_.create() : nullptr;
    if (!printer) return PrintResult::DeviceFailed;
    printer->setDocName(PrintJobName(window_.ProjectPath()));
    PrintOptions& options = window_.State().print;
    return RunPrintCommand(window_.State().interaction, *printer, printers, false, Pages(),
                           &window_, [this, &options](const PrintChoice& choice) {
                               chosenPrinter_ = choice.printerName;
                               options.accepted = choice.accepted;
                               // Only Print hands over the other three options.
                               if (!choice.accepted) return;
                               options.copies = choice.copies;
                               options.collate = choice.collate;
                               options.blackAndWhite = choice.blackAndWhite;
                           });
}

}  // namespace zelkor
