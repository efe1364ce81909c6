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
#include "gui/help/ProgramInfo.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/VleModeSwitch.h"
#include "gui/platform/AtomicFile.h"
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

// The tag values in the order the reader writes them into their boxes; a
// missing tag leaves its box as it is.
struct TagTarget {
    std::optional<std::string> ProjectReading::*value;
    InputBox box;
};
constexpr TagTarget kTagTargets[] = {
    {&ProjectReading::moreVolatileName, InputBox::MoreVolatileName},
    {&ProjectReading::lessVolatileName, InputBox::LessVolatileName},
    {&ProjectReading::alpha, InputBox::Alpha},
    {&ProjectReading::feed, InputBox::Feed},
    {&ProjectReading::distillate, InputBox::Distillate},
    {&ProjectReading::bottoms, InputBox::Bottoms},
    {&ProjectReading::reflux, InputBox::Reflux},
    {&ProjectReading::q, InputBox::Q},
    {&ProjectReading::efficiency, InputBox::Efficiency},
};

}  // namespace

ProjectDocument::ProjectDocument(MainWindow& window) : window_(window) {}

QString ProjectDocument::StartPathForDialog() const {
    const ProgramState& state = window_.State();
    QString folder = state.projectFolder.isEmpty() ? state.ProgramFolder() : state.projectFolder;
    if (!lastChosenFile_.isEmpty())
        folder += QLatin1Char('/') + QFileInfo(lastChosenFile_).fileName();
    return folder;
}

void ProjectDocument::ShowError(const QString& text) {
    window_.State().interaction.ShowMessage(&window_, text, QStringLiteral("Error"),
                                            MessageIcon::Exclamation, MessageButtons::Ok);
}

bool ProjectDocument::AskToSaveChanges() {
    if (!window_.IsModified()) return true;
    // A language without texts of its own is asked in English rather than
    // with an empty question.
    const Language language =
        window_.State().language == Language::Spanish ? Language::Spanish : Language::English;
    const QString question =
        QString::fromStdString(SaveQuestion(window_.ProjectPath().toStdString(), language));
    switch (window_.State().interaction.ShowMessage(
        &window_, question, kProgramTitle, MessageIcon::Question, MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            // A failed save or a cancelled dialog leaves the document modified.
            SaveFromMenu();
            return !window_.IsModified();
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
    if (window_.ProjectPath().isEmpty())
        SaveAs();
    else
        Save(window_.ProjectPath());
}

bool ProjectDocument::SaveAs() {
    const Language language = window_.State().language;
    const QString title =
        language == Language::Spanish ? QStringLiteral("Guardar como") : QStringLiteral("Save as");
    const QString chosen = window_.State().interaction.AskSaveFileName(
        &window_, title, StartPathForDialog(), FileFilter(language));
    if (chosen.isEmpty()) return false;
    // The file is named exactly as typed; the project folder stays.
    lastChosenFile_ = chosen;
    return Save(chosen);
}

bool ProjectDocument::Save(const QString& path) {
    BusyPointer busy;
    ProjectContents contents;
    const auto text = [this](InputBox box) { return window_.Box(box)->text().toStdString(); };
    contents.moreVolatileName = text(InputBox::MoreVolatileName);
    contents.lessVolatileName = text(InputBox::LessVolatileName);
    contents.alpha = text(InputBox::Alpha);
    contents.q = text(InputBox::Q);
    contents.feed = text(InputBox::Feed);
    contents.distillate = text(InputBox::Distillate);
    contents.bottoms = text(InputBox::Bottoms);
    contents.reflux = text(InputBox::Reflux);
    contents.efficiency = text(InputBox::Efficiency);
    contents.tableOptionSelected = window_.Panel()->TableOption()->isChecked();
    contents.table = window_.State().vleTable;
    const std::string bytes = Utf8ToWindows1252(ProjectFileText(contents));

    // A new file replaces the old one only once it is complete, so a failure
    // leaves the user's file as it was.
    const std::optional<FileWriteFailure> failure =
        WriteFileAtomically(path, QByteArray::fromStdString(bytes));
    busy.Restore();
    if (failure) {
        ShowError(QString::fromStdString(
            ProjectFileMessage(ProjectFileProblem::kSave, path.toStdString(), failure->number,
                               failure->description.toStdString(), window_.State().language)));
        return false;
    }
    window_.SetProjectPath(path);
    window_.SetModified(false);
    return true;
}

void ProjectDocument::RefuseOpen(const QString& message) {
    ShowError(message);
    window_.SetProjectPath(QString());
    window_.SetModified(false);
}

void ProjectDocument::SelectVleOption(bool table) {
    // The option's handling runs also when it was selected already.
    QRadioButton* option =
        table ? window_.Panel()->TableOption() : window_.Panel()->VolatilityOption();
    if (option->isChecked()) {
        if (table)
            window_.VleMode().ChooseTable();
        else
            window_.VleMode().ChooseVolatility();
    } else {
        option->setChecked(true);  // its toggle runs the handling
    }
}

void ProjectDocument::Open() {
    ProgramState& state = window_.State();
    const Language language = state.language;
    const QString title =
        language == Language::Spanish ? QStringLiteral("Abrir") : QStringLiteral("Open");
    const QString chosen = window_.State().interaction.AskOpenFileName(
        &window_, title, StartPathForDialog(), FileFilter(language));
    if (chosen.isEmpty()) return;
    lastChosenFile_ = chosen;

    BusyPointer busy;
    // The folder is kept before the file is read, so also when it is refused.
    state.projectFolder = QFileInfo(chosen).absolutePath();

    // A device, a pipe, a folder or a file far beyond any project's size is
    // refused before anything of the document changes.
    const std::optional<std::string> bytes = ReadSmallRegularFile(ToFileSystemPath(chosen));
    const std::string invalidFormat = ProjectFileMessage(
        ProjectFileProblem::kInvalidFormat, chosen.toStdString(), 0, std::string_view(), language);
    if (!bytes) {
        busy.Restore();
        ShowError(QString::fromStdString(invalidFormat));
        return;
    }
    const ProjectReading reading = ReadProjectText(Windows1252ToUtf8(*bytes), language);

    window_.Clear();
    // Each write runs the box's own change handling, as typing would.
    for (const TagTarget& target : kTagTargets) {
        const std::optional<std::string>& value = reading.*(target.value);
        if (value) window_.Box(target.box)->setText(QString::fromStdString(*value));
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

    state.vleTable = reading.acceptance.table;
    busy.Restore();
    // The lookup tables follow the stored table whatever the file's VLE
    // line says, so the table option calculates with it at once.
    if (state.vleTable.lastRow > 0) BuildLookupTables(state.vleTable, window_.Lookup());
    SelectVleOption(reading.tableModeWanted && state.vleTable.lastRow > 0);
    window_.Recalculate();
    window_.SetModified(false);
    window_.SetProjectPath(chosen);
}

}  // namespace zelkor
