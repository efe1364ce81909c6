// The problem on the main window as the report and the print commands read
// it: the boxes' texts, the results of the last calculation, and that
// calculation run again to draw the report picture or a printed page. The
// main window provides it; the commands know nothing else of the window.
#pragma once

#include <QImage>
#include <QString>

#include "core/Calculation.h"
#include "core/Controls.h"

class QPainter;

namespace zelkor {

class CalculatedProblem {
  public:
    virtual ~CalculatedProblem() = default;

    // A box's text as the user sees it.
    virtual QString BoxText(InputBox box) const = 0;
    // The seven input boxes as the calculation reads them.
    virtual CalculationInputs CalculationTexts() const = 0;

    // The error label shows, or the last run failed and the label's timer
    // has not shown it yet: the report and the printout refuse to start.
    virtual bool CalculationErrorShowing() const = 0;
    // Rereads the boxes, recalculates and draws the report picture.
    virtual void DrawReportPicture() = 0;
    // Rereads the boxes and recalculates, drawing on `painter` only
    // (millimetres from the printable area's top left; `pixelsPerMillimetre`
    // sets the pen widths); a null painter draws nothing. The screen's
    // diagram and markers stay as they are.
    virtual void DrawPrinterPage(QPainter* painter, double pixelsPerMillimetre) = 0;

    // The last run's outcome.
    virtual const CalculationOutcome& LastOutcome() const = 0;
    // Plates of the last successful run at an efficiency of 1.
    virtual double PlatesAtFullEfficiency() const = 0;
    // The report tables of the last successful run.
    virtual const ReportTables& Tables() const = 0;
    // The 700 x 700 report picture as last drawn (Picture4).
    virtual const QImage& ReportPicture() const = 0;
};

}  // namespace zelkor
