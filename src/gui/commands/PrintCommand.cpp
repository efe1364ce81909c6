#include "gui/commands/PrintCommand.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "core/PrintedReport.h"
#include "gui/commands/CalculatedProblem.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

QString PrintJobName(const QString& projectPath) {
    const QString fileName = QFileInfo(projectPath).fileName();
    return fileName.isEmpty() ? QStringLiteral("Zelkor") : QStringLiteral("Zelkor - ") + fileName;
}

PrinterAccess PrinterAccess::System() {
    return {&PrinterList::Installed,
            [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); }};
}

PrintCommand::PrintCommand(QWidget& window, ProgramState& state, CalculatedProblem& problem,
                           std::function<QString()> projectPath, PrinterAccess printers)
    : window_(window),
      state_(state),
      problem_(problem),
      projectPath_(std::move(projectPath)),
      printers_(std::move(printers)) {}

PrintedPages PrintCommand::Pages() const {
    const auto textOf = [this](InputBox box) { return problem_.BoxText(box).toStdString(); };
    PrintedPages pages;
    PrintReportInputs& report = pages.report;
    report.language = state_.language;
    report.decimalSymbol = state_.decimalSymbol.toStdString();
    report.moreVolatileName = textOf(InputBox::MoreVolatileName);
    report.lessVolatileName = textOf(InputBox::LessVolatileName);
    report.boxes = problem_.CalculationTexts();
    report.results = {textOf(InputBox::Rmin),          textOf(InputBox::QLine),
                      textOf(InputBox::EnrichingLine), textOf(InputBox::ExhaustingLine),
                      textOf(InputBox::QPoint),        textOf(InputBox::Pinch),
                      textOf(InputBox::FeedPlate),     textOf(InputBox::PlateCount)};
    report.platesAtUnitEfficiency = problem_.PlatesAtFullEfficiency();
    report.tableMode = state_.tableMode;
    report.lastTableRow = state_.vleTable.lastRow;
    report.equilibriumTable = problem_.Tables().equilibriumTableText;
    pages.plateTable = problem_.Tables().plateTableText;
    // Every page 2 runs the problem's calculation again, drawing on the page
    // only: the screen diagram and its markers stay as they are.
    CalculatedProblem* problem = &problem_;
    pages.drawDiagram = [problem](QPainter& painter, const DiagramTarget& target) {
        problem->DrawPrinterPage(&painter, target.printerPixelsPerMillimetre);
    };
    return pages;
}

PrintResult PrintCommand::Run() {
    const PrintResult result = RunJob();
    if (result == PrintResult::DeviceFailed) ShowPrintFailed();
    return result;
}

void PrintCommand::ShowPrintFailed() {
    state_.interaction.ShowMessage(
        &window_, QString::fromStdString(PrintFailedMessage(state_.language)),
        QStringLiteral("Error"), MessageIcon::Exclamation, MessageButtons::Ok);
}

PrintResult PrintCommand::RunJob() {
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
    const bool calculationFailed = problem_.CalculationErrorShowing();
    if (printers.names.isEmpty()) return PrintResult::NoPrinter;
    if (calculationFailed) return PrintResult::CalculationError;

    // Every page 2 calculates the boxes' inputs afresh; page 1 reads the
    // same results, also when an input was typed without Enter since the
    // last run. This run draws on no page and leaves the screen as it is.
    problem_.DrawPrinterPage(nullptr, 0);
    if (problem_.LastOutcome().progress != CalculationProgress::Completed)
        return PrintResult::CalculationError;

    const std::unique_ptr<QPrinter> printer = printers_.create ? printers_.create() : nullptr;
    if (!printer) return PrintResult::DeviceFailed;
    printer->setDocName(PrintJobName(projectPath_()));
    PrintOptions& options = state_.print;
    return RunPrintCommand(state_.interaction, *printer, printers, false, Pages(), &window_,
                           [this, &options](const PrintChoice& choice) {
                               chosenPrinter_ = choice.printerName;
                               // Only Print hands over the other three options.
                               if (choice.accepted)
                                   options = choice;
                               else
                                   options.accepted = false;
                           });
}

}  // namespace zelkor
