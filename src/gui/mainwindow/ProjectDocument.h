// The main window's document as a project file: File > Open, Save and
// Save as, and the question whether to save a modified document before it
// is replaced or the window closes. The document's name and unsaved-changes
// flag live in the window, which every edit marks.
#pragma once

#include <QString>

namespace zelkor {

class MainWindow;

class ProjectDocument {
  public:
    explicit ProjectDocument(MainWindow& window);

    // File > Open: the save question, then the open dialog and the reading.
    void OpenFromMenu();
    // File > Save: to the current file, or through Save as when unnamed.
    void SaveFromMenu();
    // File > Save as: the save dialog, then the save. False when the dialog
    // was cancelled or the save failed.
    bool SaveAs();
    // Writes the project to `path`; on success the document takes that name
    // and is clean. False after the failure was shown.
    bool Save(const QString& path);
    // The open dialog and the reading of the chosen file (Abrir).
    void Open();
    // Asks whether to save a modified document; true when the caller may go
    // on (nothing to save, No, or Yes with a successful save).
    bool AskToSaveChanges();

  private:
    QString StartPathForDialog() const;
    void ShowError(const QString& text);
    void RefuseOpen(const QString& message);
    void SelectVleOption(bool table);

    MainWindow& window_;
    // The open and save dialogs propose the file chosen last.
    QString lastChosenFile_;
};

}  // namespace zelkor
