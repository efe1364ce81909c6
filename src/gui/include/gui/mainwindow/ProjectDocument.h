// The main window's document as a project file: File > Open, Save and
// Save as, and the question whether to save a modified document before it
// is replaced or the window closes. It keeps the document's name and
// unsaved-changes flag, which the window's edits mark.
#pragma once

#include <QString>
#include <functional>

#include "core/VleModel.h"

class QWidget;

namespace zelkor {

class InputPanel;
class ProgramState;

class ProjectDocument {
  public:
    // What the document has the window do while it opens a file.
    struct WindowActions {
        std::function<void()> clear;                      // empties the boxes and the diagram
        std::function<void(bool table)> selectVleOption;  // selects and handles a VLE option
        std::function<void()> recalculate;                // the window's calculation
    };

    // `window` is the dialogs' parent; the boxes are the panel's and the
    // lookup tables follow an opened file's table. All outlive the document.
    ProjectDocument(QWidget& window, ProgramState& state, InputPanel& panel, LookupTables& lookup,
                    WindowActions actions);

    // The document has unsaved changes (Modificado).
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Path of the project file, empty when none (ArchivoActual).
    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }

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

    QWidget& window_;
    ProgramState& state_;
    InputPanel& panel_;
    LookupTables& lookup_;
    WindowActions actions_;
    bool modified_ = false;  // the document has unsaved changes
    QString path_;           // path of the project file, empty when none
    // The open and save dialogs propose the file chosen last.
    QString lastChosenFile_;
};

}  // namespace zelkor
