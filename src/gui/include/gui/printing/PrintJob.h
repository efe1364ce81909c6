// Prints the two pages of the current calculation in millimetres: page 1
// with the title, a rule and the plain-text report, page 2 with the plate
// list and the diagram; all copies form one document. Independent of the
// main window, which hands in the texts and a callback that draws its
// diagram.
//
// The main window's File > Print (gui/commands/PrintCommand) uses it so:
// it fills PrintedPages from its boxes and kept results, with a drawDiagram
// that runs its calculation on the printer page; makes a QPrinter; and calls
// RunPrintCommand with the installed printers, whether the calculation
// failed, the pages, and a `storeChoice` that keeps the dialog's options in
// the program state and the chosen printer for the rest of the run.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "core/PrintedReport.h"
#include "gui/diagram/DiagramRenderer.h"
#include "gui/printing/PrintDialog.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace zelkor {

class Interaction;

// What the two pages print.
struct PrintedPages {
    PrintReportInputs report;  // page 1: the report is built afresh for every page 1
    std::string plateTable;    // page 2: plateTableText, CR LF lines
    // Page 2: draws the diagram. The painter's coordinates are millimetres
    // from the top-left corner of the printable area; `target` is the
    // printer target with the black-and-white choice and the device's
    // pixels per millimetre. Called once for every page 2.
    std::function<void(QPainter& painter, const DiagramTarget& target)> drawDiagram;
};

// How a print job or the print command ended.
enum class PrintResult {
    Printed,           // every page went to the device
    NoPrinter,         // no printer is installed: nothing shown, nothing printed
    CalculationError,  // the last calculation failed: nothing shown, nothing printed
    Cancelled,         // the print dialog closed without Print
    PaperTooSmall,     // the printable area is below 190 x 260 mm: message shown
    DeviceFailed,      // the device refused the document or failed on a page
};

// Prints `copies` copies (collated or not) of the two pages on `device` as
// one document. Sets the page to portrait; a printable area below 190 x 260
// mm gets the paper-size message (titled "Error", through `interaction`,
// parent `messageParent`) and prints nothing. A failing page ends at once
// and the job goes on with the next one; no message is shown then.
PrintResult PrintCopies(Interaction& interaction, QPagedPaintDevice& device, int copies,
                        bool collate, bool blackAndWhite, const PrintedPages& pages,
                        QWidget* messageParent = nullptr);

// File > Print: does nothing without printers or while the calculation has
// failed; otherwise shows the print dialog modally through `interaction`,
// hands its choice to `storeChoice` (also when cancelled: the printer
// chosen stays current), and prints the accepted number of copies on
// `printer`, made the chosen printer unless it writes to a file.
PrintResult RunPrintCommand(Interaction& interaction, QPrinter& printer,
                            const PrinterList& printers, bool calculationFailed,
                            const PrintedPages& pages, QWidget* parent = nullptr,
                            const std::function<void(const PrintChoice&)>& storeChoice = {});

}  // namespace zelkor
