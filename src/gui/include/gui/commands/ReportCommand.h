// The "View report" command: draws the diagram on the 700 x 700 report
// picture, saves it as a JPEG in temp/ under the program folder, writes the
// worked-solution document beside it and starts the report viewer on it.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "fileio/FolderHandle.h"

class QWidget;

namespace zelkor {

class BusyPointer;
class CalculatedProblem;
class ProgramState;

class ReportCommand {
  public:
    static constexpr int kJpegQuality = 95;
    // The viewer program, in the program folder.
    static constexpr char kViewerName[] = "lumeq";

    // `window` is the parent of the command's messages; the three outlive
    // the command.
    ReportCommand(QWidget& window, ProgramState& state, CalculatedProblem& problem);

    // Runs the whole report (CrearINFORME_ORMX). Does nothing while the
    // calculation error shows; writes nothing and says so when temp/ is a
    // link or a file; otherwise ends silently when a file cannot be made.
    // temp/ is opened once, and every file is made, read and removed in the
    // folder opened then; the intermediate BMP is removed however it ends.
    void Run();

    // The source of the random fractions in [0, 1) the file numbers are
    // drawn from; tests pin it to know the names in advance.
    void SetRandomFraction(std::function<double()> source) { randomFraction_ = std::move(source); }

  private:
    // Shows the message of a temp/ at `tempFolder` where `found` is a link
    // or a file, once `busy` is restored; nothing for anything else.
    void ShowFolderProblem(const QString& tempFolder, FolderState found, BusyPointer& busy);

    // Writes the document into `temp` and starts the viewer on it
    // (SaveFile_SHOWLUMEQ); a failed write starts nothing, nor does a temp/
    // whose name no longer leads to the folder written into.
    void WriteDocumentAndStartViewer(const FolderHandle& temp, const std::string& document,
                                     BusyPointer& busy);

    QWidget& window_;
    ProgramState& state_;
    CalculatedProblem& problem_;
    std::function<double()> randomFraction_;
};

// The folder temp/ under `programFolder`, where reports are written.
QString ReportFolderPath(const QString& programFolder);

// Deletes the pictures and documents (*.jpg, *.lmq, in any case) that
// reports of this run and of earlier ones left in temp/: the regular files
// and links directly inside, a link as the link itself. A temp/ that is a
// link, a file or missing is left alone, and so is the folder a link points to.
void RemoveReportFiles(const QString& programFolder);

}  // namespace zelkor
