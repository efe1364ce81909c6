#include "gui/commands/ReportCommand.h"

#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <optional>

#include "core/WorkedSolutionReport.h"
#include "fileio/AtomicFile.h"
#include "fileio/FolderHandle.h"
#include "gui/commands/CalculatedProblem.h"
#include "gui/commands/JpegConversion.h"
#include "gui/platform/BusyPointer.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

// Deletes the intermediate BMP however the report ends.
class RemoveOnExit {
  public:
    explicit RemoveOnExit(QString path) : path_(std::move(path)) {}
    ~RemoveOnExit() { QFile::remove(path_); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

  private:
    QString path_;
};

// Removes what stands at `path`, a dangling link included; true when nothing
// is left there. A folder is not removed.
bool RemoveExisting(const QString& path) {
    const QFileInfo existing(path);
    if (!existing.exists() && !existing.isSymLink()) return true;
    return QFile::remove(path);
}

// Waits for `path` to exist, handling pending events meanwhile; false when
// it has not appeared after the bound.
bool WaitForFile(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() > ReportCommand::kFileWaitMilliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A link planted at the bitmap's name is replaced, never written through.
bool SaveBitmap(const QImage& picture, const QString& path) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture)) return false;
    return !WriteNewFile(path, encoded);
}

// What stands at `path` instead of a real folder, if anything: a link to a
// folder counts, as files written there would land in someone else's folder.
std::optional<ReportFolderProblem> FolderProblem(const QString& path) {
    struct stat standing {};
    if (::lstat(QFile::encodeName(path).constData(), &standing) != 0) return std::nullopt;
    if (S_ISLNK(standing.st_mode)) return ReportFolderProblem::Link;
    if (!S_ISDIR(standing.st_mode)) return ReportFolderProblem::NotADirectory;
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

bool ReportCommand::MakeTempFolder(const QString& tempFolder, BusyPointer& busy) {
    if (const std::optional<ReportFolderProblem> problem = FolderProblem(tempFolder)) {
        busy.Restore();
        const QString text = QString::fromStdString(
            ReportFolderMessage(*problem, tempFolder.toStdString(), state_.language));
        state_.interaction.ShowMessage(&window_, text, QStringLiteral("Error"),
                                       MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    return QDir().mkpath(tempFolder);
}

void ReportCommand::Run() {
    if (problem_.CalculationErrorShowing()) return;
    BusyPointer busy;

    const QString tempFolder =
        QDir(state_.ProgramFolder()).absoluteFilePath(QStringLiteral("temp"));
    if (!MakeTempFolder(tempFolder, busy)) return;

    problem_.DrawReportPicture();

    const int pictureNumber = ReportFileNumber(randomFraction_());
    const QDir temp(tempFolder);
    const QString bitmapPath = temp.filePath(NumberedName("mcth_temp", pictureNumber, ".bmp"));
    const QString jpegName = QString::fromStdString(ReportPictureFileName(pictureNumber));
    const QString jpegPath = temp.filePath(jpegName);

    // The texts are taken with the picture: events handled while the report
    // waits for its files cannot make the document disagree with its diagram.
    CalculationSettings settings;
    settings.language = state_.language;
    settings.decimalSymbol = state_.decimalSymbol.toStdString();
    settings.tableMode = state_.tableMode;
    const ReportInputs inputs =
        ReportInputsFromCalculation(problem_.LastOutcome(), problem_.CalculationTexts(), settings,
                                    problem_.BoxText(InputBox::MoreVolatileName).toStdString(),
                                    problem_.BoxText(InputBox::LessVolatileName).toStdString(),
                                    state_.vleTable.lastRow, jpegName.toStdString());

    const RemoveOnExit bitmapCleanup(bitmapPath);
    if (!SaveBitmap(problem_.ReportPicture(), bitmapPath) || !WaitForFile(bitmapPath)) return;
    // A picture left under the same name by an earlier run would otherwise
    // pass for this one when the conversion fails.
    if (!RemoveExisting(jpegPath)) return;
    if (!ConvertBitmapToJpeg(state_.interaction, &window_, bitmapPath, jpegPath, kJpegQuality))
        return;
    if (!WaitForFile(jpegPath)) return;

    const std::optional<std::string> document = BuildReportDocument(inputs);
    if (document) WriteDocumentAndStartViewer(tempFolder, *document, busy);
}

QString ReportFolderPath(const QString& programFolder) {
    return QDir(programFolder).absoluteFilePath(QStringLiteral("temp"));
}

void RemoveReportFiles(const QString& programFolder) {
    const FolderHandle temp(ReportFolderPath(programFolder));
    for (const QString& name : temp.FilesAndLinks()) {
        if (name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
            name.endsWith(QStringLiteral(".lmq"), Qt::CaseInsensitive))
            temp.Remove(name);
    }
}

void ReportCommand::WriteDocumentAndStartViewer(const QString& tempFolder,
                                                const std::string& document, BusyPointer& busy) {
    // The folder is looked at again: events ran while the picture was made.
    if (!MakeTempFolder(tempFolder, busy)) return;
    const int documentNumber = ReportFileNumber(randomFraction_());
    const QString documentPath =
        QFileInfo(QDir(tempFolder)
                      .filePath(QString::fromStdString(ReportDocumentFileName(documentNumber))))
            .absoluteFilePath();
    // A link left in its place is removed, not written through.
    const QByteArray bytes(document.data(), static_cast<qsizetype>(document.size()));
    if (WriteNewFile(documentPath, bytes)) return;

    // Whether the viewer started is not looked at: a report without a viewer shows nothing.
    const QString viewer = QDir(state_.ProgramFolder()).filePath(QString::fromLatin1(kViewerName));
    state_.interaction.StartProgram(viewer, {documentPath});
}

}  // namespace zelkor
