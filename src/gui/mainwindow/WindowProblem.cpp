/*
 * Gives the report and print code the window's box texts, error state and calculation results by
 * reading them from the input panel, the diagram and the calculation runner. Its two drawing
 * methods rerun the calculation onto the report picture or a printer page.
 */
#include "gui/mainwindow/WindowProblem.h"

#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/InputPanel.h"

namespace zelkor {

WindowProblem::WindowProblem(const InputPanel& panel, const DiagramView& diagram,
                             CalculationRunner& calculation)
    : panel_(panel), diagram_(diagram), calculation_(calculation) {}

QString WindowProblem::BoxText(InputBox box) const { return panel_.Box(box)->text(); }

CalculationInputs WindowProblem::CalculationTexts() const { return panel_.CalculationTexts(); }

bool WindowProblem::CalculationErrorShowing() const {
    // This also counts as an error when the label is hidden but the last run did not complete.
    return !diagram_.ErrorLabel()->isHidden() ||
           LastOutcome().progress != CalculationProgress::Completed;
}

void WindowProblem::DrawReportPicture() { calculation_.Run(DrawingTarget::ReportPicture); }

void WindowProblem::DrawPrinterPage(QPainter* painter, double pixelsPerMillimetre) {
    // The page lives only for this call, and the runner receives its address for the drawing.
    const PrinterPage page{painter, pixelsPerMillimetre};
    calculation_.Run(DrawingTarget::Printer, &page);
}

const CalculationOutcome& WindowProblem::LastOutcome() const { return calculation_.LastOutcome(); }

double WindowProblem::PlatesAtFullEfficiency() const {
    return calculation_.PlatesAtFullEfficiency();
}

const ReportTables& WindowProblem::Tables() const { return calculation_.Tables(); }

const QImage& WindowProblem::ReportPicture() const { return calculation_.ReportPicture(); }

}  // namespace zelkor
