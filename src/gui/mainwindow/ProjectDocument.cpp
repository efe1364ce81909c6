#include "gui/mainwindow/ProjectDocument.h"

#include <QApplication>
#include <QFileInfo>
#include <QRadioButton>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ProjectFile.h"
#include "core/VleFile.h"
#include "core/VleModel.h"
#include "core/Windows1252.h"
#include "fileio/AtomicFile.h"
#include "gui/help/ProgramInfo.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/platform/BusyPointer.h"
#include "gui/platform/FilePath.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

QString FileFilter(Language language) {
    return language == Language::Spanish
               ? QStringLiteral("Archivo de McCabe-Thiele (*.mct);;Todos los archivos (*.*)")
               : QStringLiteral("McCabe-Thiele file (*.mct);;All files (*.*)");
}

// The boxes a project holds, with the field each one is written to and read
// from, in the order an opening writes them into their boxes (each write
// runs the box's change handling); a missing tag leaves its box as it is.
struct ProjectBoxField {
    InputBox box;
    std::string ProjectContents::*written;
    std::optional<std::string> ProjectReading::*read;
};
constexpr ProjectBoxField kProjectBoxFields[] = {
    {InputBox::MoreVolatileName, &ProjectContents::moreVolatileName,
     &ProjectReading::moreVolatileName},
    {InputBox::LessVolatileName, &ProjectContents::lessVolatileName,
     &ProjectReading::lessVolatileName},
    {InputBox::Alpha, &ProjectContents::alpha, &ProjectReading::alpha},
    {InputBox::Feed, &ProjectContents::feed, &ProjectReading::feed},
    {InputBox::Distillate, &ProjectContents::distillate, &ProjectReading::distillate},
    {InputBox::Bottoms, &ProjectContents::bottoms, &ProjectReading::bottoms},
    {InputBox::Reflux, &ProjectContents::reflux, &ProjectReading::reflux},
    {InputBox::Q, &ProjectContents::q, &ProjectReading::q},
    {InputBox::Efficiency, &ProjectContents::efficiency, &ProjectReading::efficiency},
};

}  // namespace

ProjectDocument::ProjectDocument(QWidget& window, ProgramState& state, InputPanel& panel,
                                 LookupTables& lookup, WindowActions actions)
    : window_(window),
      state_(state),
      panel_(panel),
      lookup_(lookup),
      actions_(std::move(actions)) {}

QString ProjectDocument::StartPathForDialog() const {
    QString folder = state_.projectFolder.isEmpty() ? state_.ProgramFolder() : state_.projectFolder;
    if (!lastChosenFile_.isEmpty())
        folder += QLatin1Char('/') + QFileInfo(lastChosenFile_).fileName();
    return folder;
}

void ProjectDocument::ShowError(const QString& text) {
    state_.interaction.ShowMessage(&window_, text, QStringLiteral("Error"),
                                   MessageIcon::Exclamation, MessageButtons::Ok);
}

bool ProjectDocument::AskToSaveChanges() {
    if (!modified_) return true;
    // A language without texts of its own is asked in English rather than
    // with an empty question.
    const Language language =
        state_.language == Language::Spanish ? Language::Spanish : Language::English;
    const QString question = QString::fromStdString(SaveQuestion(path_.toStdString(), language));
    switch (state_.interaction.ShowMessage(&window_, question, kProgramTitle, MessageIcon::Question,
                                           MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            // A failed save or a cancelled dialog leaves the document modified.
            SaveFromMenu();
            return !modified_;
        case MessageAnswer::No:
            return true;
        case MessageAnswer::Cancel:
        case MessageAnswer::Ok:
            break;
    }
    return false;
}

void ProjectDocument::OpenFromMenu() {
    if (AskToSaveChanges()) Open();
}

void ProjectDocument::SaveFromMenu() {
    if (path_.isEmpty())
        SaveAs();
    else
        Save(path_);
}

bool ProjectDocument::SaveAs() {
    const Language language = state_.language;
    const QString title =
        language == Language::Spanish ? QStringLiteral("Guardar como") : QStringLiteral("Save as");
    const QString chosen = state_.interaction.AskSaveFileName(&window_, title, StartPathForDialog(),
                                                              FileFilter(language));
    if (chosen.isEmpty()) return false;
    // The file is named exactly as typed; the project folder stays.
    lastChosenFile_ = chosen;
    return Save(chosen);
}

bool ProjectDocument::Save(const QString& path) {
    BusyPointer busy;
    ProjectContents contents;
    for (const ProjectBoxField& field : kProjectBoxFields)
        contents.*(field.written) = panel_.Box(field.box)->text().toStdString();
    contents.tableOptionSelected = panel_.TableOption()->isChecked();
    contents.table = state_.vleTable;
    const std::string bytes = Utf8ToWindows1252(ProjectFileText(contents));

    // A new file replaces the old one only once it is complete, so a failure
    // leaves the user's file as it was.
    const std::optional<FileWriteFailure> failure =
        WriteFileAtomically(path, QByteArray::fromStdString(bytes));
    busy.Restore();
    if (failure) {
        const FileError error{FileKind::Project, FileProblem::Save, ToFileSystemPath(path),
                              failure->number, failure->description.toStdString()};
        ShowError(QString::fromStdString(FileErrorMessage(error, state_.language)));
        return false;
    }
    SetPath(path);
    SetModified(false);
    return true;
}

void ProjectDocument::RefuseOpen(const QString& message) {
    ShowError(message);
    SetPath(QString());
    SetModified(false);
}

void ProjectDocument::Open() {
    const Language language = state_.language;
    const QString title =
        language == Language::Spanish ? QStringLiteral("Abrir") : QStringLiteral("Open");
    const QString chosen = state_.interaction.AskOpenFileName(&window_, title, StartPathForDialog(),
                                                              FileFilter(language));
    if (chosen.isEmpty()) return;
    lastChosenFile_ = chosen;

    BusyPointer busy;
    // The folder is kept before the file is read, so also when it is refused.
    state_.projectFolder = QFileInfo(chosen).absolutePath();

    // A device, a pipe, a folder or a file far beyond any project's size is
    // refused before anything of the document changes.
    const std::optional<std::string> bytes = ReadSmallRegularFile(ToFileSystemPath(chosen));
    const std::string invalidFormat = FileErrorMessage(
        {FileKind::Project, FileProblem::InvalidFormat, ToFileSystemPath(chosen), 0, {}}, language);
    if (!bytes) {
        busy.Restore();
        ShowError(QString::fromStdString(invalidFormat));
        return;
    }
    const ProjectReading reading = ReadProjectText(Windows1252ToUtf8(*bytes), language);

    actions_.clear();
    // Each write runs the box's own change handling, as typing would.
    for (const ProjectBoxField& field : kProjectBoxFields) {
        const std::optional<std::string>& value = reading.*(field.read);
        if (value) panel_.Box(field.box)->setText(QString::fromStdString(*value));
    }

    // A refusal leaves the boxes as read, the document unnamed and clean,
    // and the table, its lookup tables and the VLE mode as they were.
    if (!reading.blockFound) {
        busy.Restore();
        RefuseOpen(QString::fromStdString(invalidFormat));
        return;
    }
    if (reading.acceptance.outcome == AcceptanceOutcome::Refused) {
        busy.Restore();
        RefuseOpen(QString::fromStdString(reading.acceptance.message));
        return;
    }

    state_.vleTable = reading.acceptance.table;
    busy.Restore();
    // The lookup tables follow the stored table whatever the file's VLE
    // line says, so the table option calculates with it at once.
    if (state_.vleTable.lastRow > 0) BuildLookupTables(state_.vleTable, lookup_);
    actions_.selectVleOption(reading.tableModeWanted && state_.vleTable.lastRow > 0);
    actions_.recalculate();
    SetModified(false);
    SetPath(chosen);
}

}  // namespace zelkor
