// The seam through which the viewer asks the user anything modal (messages,
// the print dialog, the PDF file name), so tests replace it and never block
// on a dialog.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace zelkor {

class ViewerDialogs {
  public:
    virtual ~ViewerDialogs() = default;

    // A modal error message with an OK button.
    virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;

    // The print dialog on `printer`; true when the user chose to print.
    virtual bool AskPrinter(QWidget* parent, QPrinter& printer) = 0;

    // The save dialog for a PDF file; empty when the user cancelled.
    virtual QString AskPdfFileName(QWidget* parent, const QString& title,
                                   const QString& suggestedPath, const QString& filter) = 0;
};

}  // namespace zelkor
