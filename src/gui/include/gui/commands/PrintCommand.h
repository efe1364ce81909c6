// File > Print of the main window (mnu_Archivo_PRINT): gathers what the two
// pages print from the problem's boxes and kept results, shows the print
// dialog, keeps its options in the program state and the chosen printer for
// the rest of the run, and prints with the problem's own calculation drawing
// the diagram on page 2.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "gui/printing/PrintJob.h"

class QPrinter;
class QWidget;

namespace zelkor {

class CalculatedProblem;
class ProgramState;

// Where the print command gets its printers from: the system's print
// service unless a test puts a PDF writer and a list of its own in place.
struct PrinterAccess {
    std::function<PrinterList()> installed;             // the printers the dialog lists
    std::function<std::unique_ptr<QPrinter>()> create;  // the device a job prints on

    // The system's printers and a high-resolution QPrinter.
    static PrinterAccess System();
};

// The name the print queue shows for a job: "Zelkor - " and the project
// file's name without its folder, or "Zelkor" for a project not saved yet.
QString PrintJobName(const QString& projectPath);

class PrintCommand {
  public:
    // `window` is the print dialog's parent; `projectPath` gives the path of
    // the project file, empty when none. All outlive the command.
    PrintCommand(QWidget& window, ProgramState& state, CalculatedProblem& problem,
                 std::function<QString()> projectPath,
                 PrinterAccess printers = PrinterAccess::System());

    // Runs File > Print: nothing without printers or after a failed run;
    // otherwise the boxes' inputs are calculated once more without drawing
    // (so that page 1 and page 2 describe the same problem even when an
    // input was typed without Enter), then the print dialog and the job.
    // A printer that fails on the job gets a message box, titled "Error",
    // in the interface language; Qt's printers tell no reason to show.
    PrintResult Run();

    // What the pages print, read from the problem as it stands now.
    PrintedPages Pages() const;

    void SetPrinterAccess(PrinterAccess printers) { printers_ = std::move(printers); }
    // The printer last chosen in the print dialog; empty before the first.
    const QString& ChosenPrinter() const { return chosenPrinter_; }

  private:
    PrintResult RunJob();
    void ShowPrintFailed();

    QWidget& window_;
    ProgramState& state_;
    CalculatedProblem& problem_;
    std::function<QString()> projectPath_;
    PrinterAccess printers_;
    QString chosenPrinter_;
};

}  // namespace zelkor
