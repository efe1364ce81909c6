#include "gui/commands/ReportCommand.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImageWriter>
#include <QRandomGenerator>
#include <optional>

#include "core/WorkedSolutionReport.h"
#include "fileio/FolderHandle.h"
#include "gui/commands/CalculatedProblem.h"
#include "gui/commands/JpegConversion.h"
#include "gui/platform/BusyPointer.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

// Deletes the intermediate BMP however the report ends, from the folder it
// was written into.
class RemoveOnExit {
  public:
    RemoveOnExit(const FolderHandle& folder, QString name)
        : folder_(folder), name_(std::move(name)) {}
    ~RemoveOnExit() { folder_.Remove(name_); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

  private:
    const FolderHandle& folder_;
    QString name_;
};

// A link planted at the bitmap's name is replaced, never written through.
bool SaveBitmap(const QImage& picture, const FolderHandle& folder, const QString& name) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture)) return false;
    if (const auto failure = folder.WriteNewFile(name, encoded)) return false;
    return true;
}

// What stands at temp/ instead of a real folder, as the report's message
// names it: a link to a folder counts, as files written there would land in
// someone else's folder.
std::optional<ReportFolderProblem> FolderProblem(FolderState state) {
    switch (state) {
        case FolderState::Link:
            return ReportFolderProblem::Link;
        case FolderState::NotAFolder:
            return ReportFolderProblem::NotADirectory;
        case FolderState::Open:
        case FolderState::Missing:
        case FolderState::Unreadable:
            break;
    }
    return std::nullopt;
}

QString NumberedName(const char* stem, int number, const char* suffix) {
    return QString::fromLatin1(stem) + QString::number(number) + QString::fromLatin1(suffix);
}

}  // namespace

ReportCommand::ReportCommand(QWidget& window, ProgramState& state, CalculatedProblem& problem)
    : window_(window),
      state_(state),
      problem_(problem),
      randomFraction_([] { return QRandomGenerator::global()->generateDouble(); }) {}

void ReportCommand::ShowFolderProblem(const QString& tempFolder, FolderState found,
                                      BusyPointer& busy) {
    const std::optional<ReportFolderProblem> problem = FolderProblem(found);
    if (!problem) return;
    busy.Restore();
    const QString text = QString::fromStdString(
        ReportFolderMessage(*problem, tempFolder.toStdString(), state_.language));
    state_.interaction.ShowMessage(&window_, text, QStringLiteral("Error"),
                                   MessageIcon::Exclamation, MessageButtons::Ok);
}

void ReportCommand::Run() {
    if (problem_.CalculationErrorShowing()) return;
    BusyPointer busy;

    // temp/ is opened once, and everything below is made, read and removed
    // in the folder opened here, whatever its name comes to lead to.
    const FolderHandle temp = FolderHandle::Make(ReportFolderPath(state_.ProgramFolder()));
    if (!temp.IsOpen()) {
        ShowFolderProblem(temp.Path(), temp.State(), busy);
        return;
    }

    problem_.DrawReportPicture();

    const int pictureNumber = ReportFileNumber(randomFraction_());
    const QString bitmapName = NumberedName("mcth_temp", pictureNumber, ".bmp");
    const QString jpegName = QString::fromStdString(ReportPictureFileName(pictureNumber));

    // The texts are taken with the picture, so the document and its diagram
    // show the same calculation.
    CalculationSettings settings;
    settings.language = state_.language;
    settings.decimalSymbol = state_.decimalSymbol.toStdString();
    settings.tableMode = state_.tableMode;
    const ReportInputs inputs =
        ReportInputsFromCalculation(problem_.LastOutcome(), problem_.CalculationTexts(), settings,
                                    problem_.BoxText(InputBox::MoreVolatileName).toStdString(),
                                    problem_.BoxText(InputBox::LessVolatileName).toStdString(),
                                    state_.vleTable.lastRow, jpegName.toStdString());

    const RemoveOnExit bitmapCleanup(temp, bitmapName);
    if (!SaveBitmap(problem_.ReportPicture(), temp, bitmapName)) return;
    // A picture left under the same name by an earlier run would otherwise
    // pass for this one when the conversion fails.
    if (!temp.Remove(jpegName)) return;
    if (!ConvertBitmapToJpeg(state_.interaction, &window_, temp, bitmapName, jpegName,
                             kJpegQuality))
        return;

    const std::optional<std::string> document = BuildReportDocument(inputs);
    if (document) WriteDocumentAndStartViewer(temp, *document, busy);
}

QString ReportFolderPath(const QString& programFolder) {
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(QStringLiteral("temp")));
}

void RemoveReportFiles(const QString& programFolder) {
    const FolderHandle temp(ReportFolderPath(programFolder));
    for (const QString& name : temp.FilesAndLinks()) {
        if (name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
            name.endsWith(QStringLiteral(".lmq"), Qt::CaseInsensitive))
            temp.Remove(name);
    }
}

void ReportCommand::WriteDocumentAndStartViewer(const FolderHandle& temp,
                                                const std::string& document, BusyPointer& busy) {
    const int documentNumber = ReportFileNumber(randomFraction_());
    const QString documentName = QString::fromStdString(ReportDocumentFileName(documentNumber));
    // A link left in its place is removed, not written through.
    const QByteArray bytes(document.data(), static_cast<qsizetype>(document.size()));
    if (const auto failure = temp.WriteNewFile(documentName, bytes)) return;

    // The viewer opens the document by its path: events ran while the
    // picture was made, and a temp/ that no longer names the folder written
    // into would lead the viewer elsewhere.
    if (!temp.StillAtItsPath()) {
        ShowFolderProblem(temp.Path(), FolderHandle(temp.Path()).State(), busy);
        return;
    }
    // Whether the viewer started is not looked at: a report without a viewer shows nothing.
    const QString viewer = QDir(state_.ProgramFolder()).filePath(QString::fromLatin1(kViewerName));
    state_.interaction.StartProgram(viewer, {temp.FilePath(documentName)});
}

}  // namespace zelkor
