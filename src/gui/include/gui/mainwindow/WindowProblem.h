// The main window's problem as the report and the print commands read it:
// the input panel's boxes, the diagram's error label and the window's
// calculation.
#pragma once

#include "gui/commands/CalculatedProblem.h"

namespace zelkor {

class CalculationRunner;
class DiagramView;
class InputPanel;

class WindowProblem : public CalculatedProblem {
  public:
    // The three outlive this object.
    WindowProblem(const InputPanel& panel, const DiagramView& diagram,
                  CalculationRunner& calculation);

    QString BoxText(InputBox box) const override;
    CalculationInputs CalculationTexts() const override;
    bool CalculationErrorShowing() const override;
    void DrawReportPicture() override;
    void DrawPrinterPage(QPainter* painter, double pixelsPerMillimetre) override;
    const CalculationOutcome& LastOutcome() const override;
    double PlatesAtFullEfficiency() const override;
    const ReportTables& Tables() const override;
    const QImage& ReportPicture() const override;

  private:
    const InputPanel& panel_;
    const DiagramView& diagram_;
    CalculationRunner& calculation_;
};

}  // namespace zelkor
