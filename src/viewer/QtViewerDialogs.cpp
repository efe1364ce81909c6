/*
 * Puts up the viewer's modal dialogs through Qt's standard ones: an error box, a print dialog that
 * sets up a given printer, and a save dialog that asks for a PDF file name.
 */
#include "viewer/QtViewerDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace zelkor {

void QtViewerDialogs::ShowError(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

// True only when the user accepts; the dialog writes the chosen settings into `printer` itself.
bool QtViewerDialogs::AskPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// An empty string when the user cancels.
QString QtViewerDialogs::AskPdfFileName(QWidget* parent, const QString& title,
                                        const QString& suggestedPath, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
}

}  // namespace zelkor
