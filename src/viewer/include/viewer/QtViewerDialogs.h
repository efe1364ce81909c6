// The viewer's real dialogs: Qt's message box, print dialog and file dialog.
#pragma once

#include "viewer/ViewerDialogs.h"

namespace zelkor {

class QtViewerDialogs final : public ViewerDialogs {
  public:
    void ShowError(QWidget* parent, const QString& title, const QString& text) override;
    bool AskPrinter(QWidget* parent, QPrinter& printer) override;
    QString AskPdfFileName(QWidget* parent, const QString& title, const QString& suggestedPath,
                           const QString& filter) override;
};

}  // namespace zelkor
