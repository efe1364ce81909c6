// The main window's calculation: rereads the input boxes, runs the core's
// calculation, writes the result boxes and the error label, places the
// diagram markers and redraws the diagram on the chosen target. It keeps the
// last outcome and the results the reports and the printout read.
#pragma once

#include <QImage>
#include <QString>

#include "core/Calculation.h"
#include "core/VleModel.h"
#include "gui/diagram/DiagramRenderer.h"

class QPainter;

namespace zelkor {

class DiagramView;
class InputPanel;
class ProgramState;

// The printer page a run draws on instead of a picture.
struct PrinterPage {
    QPainter* painter = nullptr;  // coordinates in millimetres from the printable area's top left
    double pixelsPerMillimetre = 0;  // device pixels per millimetre, for the pen widths
};

class CalculationRunner {
  public:
    // Size of the report picture, pixels.
    static constexpr int kReportPictureSize = 700;

    CalculationRunner(const ProgramState& state, InputPanel& panel, DiagramView& diagram,
                      const LookupTables& lookup);

    // Rereads the inputs, recalculates, rewrites the results and redraws the
    // diagram on `target`. The printer target draws on `printer` and leaves
    // the pictures and markers as they are; the report picture has circles
    // instead of markers.
    void Run(DrawingTarget target, const PrinterPage* printer = nullptr);

    // The axis titles the drawing writes, from the more volatile component's name.
    void SetAxisTitles(const QString& xTitle, const QString& yTitle);
    const QString& XAxisTitle() const { return xAxisTitle_; }
    const QString& YAxisTitle() const { return yAxisTitle_; }

    // Results the reports and the printout read.
    double PlatesAtFullEfficiency() const { return platesAtFullEfficiency_; }
    double MinimumRefluxSlope() const { return minimumRefluxSlope_; }
    // Built when first asked for after a successful run, so that a drag does
    // not format tables no one reads.
    const ReportTables& Tables();
    // The last run's outcome; its report tables are those of Tables().
    const CalculationOutcome& LastOutcome();
    // The hidden 700 x 700 picture of the report (Picture4); white until a
    // run draws on it. Made when first read or drawn on: the start has no
    // use for it.
    const QImage& ReportPicture();

  private:
    void ApplyOutcome(bool onScreen, bool printing);
    void Draw(DrawingTarget target, const PrinterPage* printer);

    const ProgramState& state_;
    InputPanel& panel_;
    DiagramView& diagram_;
    const LookupTables& lookup_;

    CalculationOutcome outcome_;         // the last run, reused to spare allocations
    bool outcomeTablesPending_ = false;  // outcome_.tables wait for LastOutcome()
    double platesAtFullEfficiency_ = 0;  // of the last successful run; 0 after a failed one
    double minimumRefluxSlope_ = 0;      // slope of the minimum-reflux line, kept across failures
    // The report tables of the last successful run: the equilibrium tables
    // are built when the curve or the decimal symbol changes, the plate
    // tables when asked for, from the staircase kept in tablesSource_.
    ReportTables reportTables_;
    bool plateTablesPending_ = false;
    CalculationOutcome tablesSource_;  // stepX, stepY and lastPointIndex only
    std::string tablesSymbol_;         // the decimal symbol of that run
    bool equilibriumTablesBuilt_ = false;
    double equilibriumAlpha_ = 0;  // of the equilibrium tables built last
    std::string equilibriumSymbol_;
    void KeepReportTables(const CalculationSettings& settings);
    QImage reportPicture_;  // see ReportPicture()
    // What the report picture's drawings keep for the next.
    DiagramCaches reportCaches_;
    QString xAxisTitle_;
    QString yAxisTitle_;
};

}  // namespace zelkor
