// The "View report" button: the picture and the document in temp/, the
// intermediate BMP removed, the viewer started on the document, and the
// cases that start nothing.
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "gui/commands/ReportCommand.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"

namespace zelkor::testing {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type) {
    const QPointF inside(20, 10);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, inside, widget->mapToGlobal(inside), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void PressViewReport(MainWindow& window) {
    QLabel* caption = window.Button(PanelButton::ViewReport).Caption();
    SendMouse(caption, QEvent::MouseButtonPress);
    SendMouse(caption, QEvent::MouseButtonRelease);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

class ViewReport : public MainWindowFixture {
  protected:
    QDir Temp() const { return QDir(ProgramFolder() + "/temp"); }
    QString ViewerPath() const { return ProgramFolder() + "/lumeq"; }

    // Starts the program with `language` and `decimalSymbol` stored.
    MainWindow& StartWith(const char* language, const char* decimalSymbol) {
        settings_->values.insert("LANG", language);
        settings_->values.insert("DecimalSYMBOL", decimalSymbol);
        return StartProgram();
    }
};

struct LanguageCase {
    const char* name;
    const char* language;
    const char* decimalSymbol;
    const char* fixture;
};

class ViewReportLanguage : public ViewReport, public ::testing::WithParamInterface<LanguageCase> {};

// A first report in a fresh installation: temp/ is made and holds the
// picture and the document; the viewer is asked to open the document.
TEST_P(ViewReportLanguage, LeavesOneJpegAndTheDocumentAndStartsTheViewer) {
    const LanguageCase& c = GetParam();
    MainWindow& window = StartWith(c.language, c.decimalSymbol);
    ASSERT_FALSE(Temp().exists());

    PressViewReport(window);

    const QStringList files = Temp().entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    const QString& jpegName = files[0];
    const QString& documentName = files[1];
    EXPECT_TRUE(QRegularExpression("^mcth_temp1\\d{5}\\.jpg$").match(jpegName).hasMatch())
        << jpegName.toStdString();
    EXPECT_TRUE(QRegularExpression("^restemp1\\d{5}\\.lmq$").match(documentName).hasMatch())
        << documentName.toStdString();

    QImageReader picture(Temp().filePath(jpegName));
    EXPECT_EQ(picture.format(), "jpeg");
    EXPECT_EQ(picture.size(), QSize(700, 700));

    // The document names the picture beside it; with the picture's random
    // number replaced by the fixture's it is the fixture byte for byte.
    QByteArray document = ReadAll(Temp().filePath(documentName));
    EXPECT_TRUE(document.contains("#IMG('" + jpegName.toLatin1() + "'"));
    document.replace(jpegName.toLatin1(), "mcth_temp123456.jpg");
    EXPECT_EQ(document.toStdString(),
              ReadAll(QStringLiteral(ZELKOR_TEST_DATA_DIR "/") + c.fixture).toStdString());

    ASSERT_EQ(interaction_->startedPrograms.size(), 1u);
    EXPECT_EQ(interaction_->startedPrograms[0].first, ViewerPath());
    EXPECT_EQ(interaction_->startedPrograms[0].second,
              QStringList{Temp().absoluteFilePath(documentName)});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(interaction_->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Report, ViewReportLanguage,
                         ::testing::Values(LanguageCase{"EnglishWithPoint", "ENG", ".",
                                                        "report_startup_english.lmq"},
                                           LanguageCase{"SpanishWithComma", "ESP", ",",
                                                        "report_startup_spanish_comma.lmq"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewReport, DoesNothingWhileTheCalculationFails) {
    MainWindow& window = StartWith("ENG", ".");
    window.Box(InputBox::Feed)->setText("1.5");
    window.Recalculate();
    ASSERT_FALSE(window.ErrorLabel()->text().isEmpty());

    // Before the error timer shows the label, and once it shows.
    PressViewReport(window);
    window.UpdateErrorLabel();
    ASSERT_TRUE(window.ErrorLabel()->isVisible());
    PressViewReport(window);

    EXPECT_FALSE(Temp().exists());
    EXPECT_TRUE(interaction_->startedPrograms.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Names drawn again: what lies under them is replaced, never written through.
TEST_F(ViewReport, ReplacesFilesOfTheSameNames) {
    MainWindow& window = StartWith("ENG", ".");
    window.Report().SetRandomFraction([] { return 0.5; });
    ASSERT_TRUE(Temp().mkpath("."));
    const QString outside = ProgramFolder() + "/outside.txt";
    ASSERT_TRUE(QFile(outside).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(outside, Temp().filePath("restemp150000.lmq")));
    {
        QFile stale(Temp().filePath("mcth_temp150000.jpg"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("an earlier picture");
    }
    // A viewer that cannot be started goes unreported.
    interaction_->startProgramResult = false;

    PressViewReport(window);

    const QFileInfo document(Temp().filePath("restemp150000.lmq"));
    EXPECT_FALSE(document.isSymLink());
    EXPECT_TRUE(ReadAll(document.filePath()).startsWith("#DEC(.#DEC)\r\n\r\n#ENU("));
    EXPECT_TRUE(ReadAll(outside).isEmpty());
    EXPECT_EQ(QImageReader(Temp().filePath("mcth_temp150000.jpg")).size(), QSize(700, 700));
    EXPECT_EQ(interaction_->startedPrograms.size(), 1u);
    EXPECT_TRUE(interaction_->messages.empty());
}

TEST_F(ViewReport, ADocumentThatCannotBeWrittenStartsNoViewer) {
    MainWindow& window = StartWith("ENG", ".");
    window.Report().SetRandomFraction([] { return 0.5; });
    // A folder where the document goes can be neither removed nor replaced.
    ASSERT_TRUE(Temp().mkpath("restemp150000.lmq"));

    PressViewReport(window);

    EXPECT_TRUE(interaction_->startedPrograms.empty());
    EXPECT_TRUE(interaction_->messages.empty());
    EXPECT_TRUE(QFileInfo(Temp().filePath("restemp150000.lmq")).isDir());
    EXPECT_TRUE(Temp().exists("mcth_temp150000.jpg"));
    EXPECT_FALSE(Temp().exists("mcth_temp150000.bmp"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A link planted at one of the names the report writes: the report replaces
// the link with its own file and never writes through it.
struct PlantedLinkCase {
    const char* name;
    const char* fileName;  // in temp/, with both random numbers pinned to 150000
    bool dangling;         // the link points to no file yet
};

void PrintTo(const PlantedLinkCase& c, std::ostream* out) { *out << c.name; }

class ViewReportPlantedLink : public ViewReport,
                              public ::testing::WithParamInterface<PlantedLinkCase> {};

TEST_P(ViewReportPlantedLink, IsReplacedAndNeverWrittenThrough) {
    const PlantedLinkCase& c = GetParam();
    MainWindow& window = StartWith("ENG", ".");
    window.Report().SetRandomFraction([] { return 0.5; });
    ASSERT_TRUE(Temp().mkpath("."));
    const QString outside = ProgramFolder() + "/outside.txt";
    if (!c.dangling) {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }
    const QString planted = Temp().filePath(c.fileName);
    ASSERT_TRUE(QFile::link(outside, planted));

    PressViewReport(window);

    if (c.dangling)
        EXPECT_FALSE(QFileInfo::exists(outside));
    else
        EXPECT_EQ(ReadAll(outside), "the user's");
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(QImageReader(Temp().filePath("mcth_temp150000.jpg")).size(), QSize(700, 700));
    EXPECT_TRUE(ReadAll(Temp().filePath("restemp150000.lmq")).startsWith("#DEC(.#DEC)"));
    EXPECT_EQ(
        Temp().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDir::Name),
        QStringList({"mcth_temp150000.jpg", "restemp150000.lmq"}));
    EXPECT_EQ(interaction_->startedPrograms.size(), 1u);
    EXPECT_TRUE(interaction_->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Report, ViewReportPlantedLink,
    ::testing::Values(PlantedLinkCase{"AtTheBitmap", "mcth_temp150000.bmp", false},
                      PlantedLinkCase{"DanglingAtTheBitmap", "mcth_temp150000.bmp", true},
                      PlantedLinkCase{"AtThePicture", "mcth_temp150000.jpg", false},
                      PlantedLinkCase{"DanglingAtThePicture", "mcth_temp150000.jpg", true},
                      PlantedLinkCase{"AtTheDocument", "restemp150000.lmq", false}),
    [](const auto& info) { return std::string(info.param.name); });

// temp/ is something other than a real folder: nothing is written there or
// through it, and the message says why in the interface language.
struct TempFolderCase {
    const char* name;
    bool link;  // a link to another folder, else a plain file
    const char* language;
    const char* text;  // the message up to the folder's path
};

void PrintTo(const TempFolderCase& c, std::ostream* out) { *out << c.name; }

class ViewReportTempFolder : public ViewReport,
                             public ::testing::WithParamInterface<TempFolderCase> {};

TEST_P(ViewReportTempFolder, WritesNothingAndSaysWhy) {
    const TempFolderCase& c = GetParam();
    MainWindow& window = StartWith(c.language, ".");
    window.Report().SetRandomFraction([] { return 0.5; });
    const QString tempPath = ProgramFolder() + "/temp";
    // Another folder, holding a file under the name the document would take.
    const QString elsewhere = ProgramFolder() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    {
        QFile users(elsewhere + "/restemp150000.lmq");
        ASSERT_TRUE(users.open(QIODevice::WriteOnly));
        users.write("the user's");
    }
    if (c.link) {
        ASSERT_TRUE(QFile::link(elsewhere, tempPath));
    } else {
        QFile file(tempPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file");
    }
    interaction_->messageAnswers.push_back(MessageAnswer::Ok);

    PressViewReport(window);

    ASSERT_EQ(interaction_->messages.size(), 1u);
    EXPECT_EQ(interaction_->messages[0].text.toStdString(),
              std::string(c.text) + "\r\n" +
                  QDir(ProgramFolder()).absoluteFilePath("temp").toStdString());
    EXPECT_EQ(interaction_->messages[0].title, "Error");
    EXPECT_EQ(interaction_->messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(interaction_->messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"restemp150000.lmq"});
    EXPECT_EQ(ReadAll(elsewhere + "/restemp150000.lmq"), "the user's");
    EXPECT_EQ(QFileInfo(tempPath).isSymLink(), c.link);
    if (!c.link) {
        EXPECT_EQ(ReadAll(tempPath), "a file");
    }
    EXPECT_TRUE(interaction_->startedPrograms.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ViewReportTempFolder,
    ::testing::Values(
        TempFolderCase{"LinkInEnglish", true, "ENG",
                       "ERROR: Unable to write the report. This is a symbolic link, not a "
                       "folder:"},
        TempFolderCase{"LinkInSpanish", true, "ESP",
                       "ERROR: No se pudo escribir el informe. Esto es un enlace simbólico, no "
                       "una carpeta:"},
        TempFolderCase{"FileInEnglish", false, "ENG",
                       "ERROR: Unable to write the report. This is a file, not a folder:"},
        TempFolderCase{"FileInSpanish", false, "ESP",
                       "ERROR: No se pudo escribir el informe. Esto es un archivo, no una "
                       "carpeta:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Swaps a folder for a link from a thread of its own, the moment a file
// appears in the folder: an exchange of the two names in one step, so the
// folder's name is never missing. The folder itself keeps its files under
// the link's old name.
class FolderSwap {
  public:
    FolderSwap(const QString& folder, const QString& link, const QString& fileName)
        : folder_(QFile::encodeName(folder)),
          link_(QFile::encodeName(link)),
          fileName_(QFile::encodeName(fileName)) {
        notifier_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        heldFolder_ = ::open(folder_.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (notifier_ < 0 || heldFolder_ < 0 ||
            ::inotify_add_watch(notifier_, folder_.constData(), IN_CREATE | IN_MOVED_TO) < 0) {
            failure_ = std::string("cannot watch the folder: ") + std::strerror(errno);
            return;
        }
        watcher_ = std::thread([this] { Watch(); });
    }
    ~FolderSwap() {
        Finish();
        if (notifier_ >= 0) ::close(notifier_);
        if (heldFolder_ >= 0) ::close(heldFolder_);
    }
    FolderSwap(const FolderSwap&) = delete;
    FolderSwap& operator=(const FolderSwap&) = delete;

    // Stops watching (after a last look) and says whether the swap was made.
    bool Finish() {
        stop_ = true;
        if (watcher_.joinable()) watcher_.join();
        return swapped_;
    }
    const std::string& Failure() const { return failure_; }
    // Whether the file still stood in the folder when the names were
    // exchanged, that is, the swap came in the middle of the work.
    bool FileStoodAtTheSwap() const { return fileStood_; }

  private:
    void Watch() {
        alignas(inotify_event) char events[4096];
        for (bool lastLook = false; !lastLook;) {
            lastLook = stop_;
            pollfd waiting{notifier_, POLLIN, 0};
            if (::poll(&waiting, 1, lastLook ? 0 : 100) <= 0) continue;
            const ssize_t got = ::read(notifier_, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0 || fileName_ != event->name) continue;
                if (::renameat2(AT_FDCWD, folder_.constData(), AT_FDCWD, link_.constData(),
                                RENAME_EXCHANGE) != 0) {
                    failure_ = std::string("cannot exchange the names: ") + std::strerror(errno);
                    return;
                }
                struct stat standing {};
                fileStood_ = ::fstatat(heldFolder_, fileName_.constData(), &standing,
                                       AT_SYMLINK_NOFOLLOW) == 0;
                swapped_ = true;
                return;
            }
        }
    }

    QByteArray folder_;
    QByteArray link_;
    QByteArray fileName_;
    int notifier_ = -1;
    int heldFolder_ = -1;
    std::thread watcher_;
    std::atomic<bool> stop_{false};
    // Written by the watcher before it ends; read after the join.
    bool swapped_ = false;
    bool fileStood_ = false;
    std::string failure_;
};

// Whoever may rename entries in the program folder swaps temp/ for a link
// to another folder the moment the BMP appears: the report goes on in the
// folder it opened, nothing outside lands or changes, no BMP is left, and
// the viewer is not started on a path that now leads elsewhere.
TEST_F(ViewReport, ATempSwappedForALinkDuringTheReportWritesNothingOutside) {
    MainWindow& window = StartWith("ENG", ".");
    window.Report().SetRandomFraction([] { return 0.5; });
    const QDir program(ProgramFolder());
    const QString other = program.filePath("other");
    const QString moved = program.filePath("moved");
    ASSERT_TRUE(program.mkdir("other"));
    // The user's files under every name the report uses.
    QImage theirs(10, 10, QImage::Format_RGB32);
    theirs.fill(Qt::red);
    ASSERT_TRUE(theirs.save(other + "/mcth_temp150000.bmp", "BMP"));
    const QByteArray theirBitmap = ReadAll(other + "/mcth_temp150000.bmp");
    for (const char* name : {"mcth_temp150000.jpg", "restemp150000.lmq"}) {
        QFile users(other + "/" + name);
        ASSERT_TRUE(users.open(QIODevice::WriteOnly));
        users.write("the user's");
    }

    // The race is real, so the swap may come too late to land in the
    // middle of a report; it is tried again until it does.
    bool landed = false;
    for (int attempt = 0; attempt < 5 && !landed; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ASSERT_TRUE(program.mkdir("temp"));
        ASSERT_TRUE(QFile::link(other, moved));
        interaction_->messages.clear();
        interaction_->messageAnswers = {MessageAnswer::Ok};
        interaction_->startedPrograms.clear();
        FolderSwap swap(Temp().path(), moved, "mcth_temp150000.bmp");
        if (!swap.Failure().empty()) GTEST_SKIP() << swap.Failure();

        PressViewReport(window);

        const bool swapped = swap.Finish();
        if (!swap.Failure().empty()) GTEST_SKIP() << swap.Failure();
        ASSERT_TRUE(swapped) << "the BMP never appeared";
        landed = swap.FileStoodAtTheSwap();

        EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name),
                  QStringList({"mcth_temp150000.bmp", "mcth_temp150000.jpg", "restemp150000.lmq"}));
        EXPECT_EQ(ReadAll(other + "/mcth_temp150000.bmp"), theirBitmap);
        EXPECT_EQ(ReadAll(other + "/mcth_temp150000.jpg"), "the user's");
        EXPECT_EQ(ReadAll(other + "/restemp150000.lmq"), "the user's");
        // The report's own folder, now under the link's old name.
        EXPECT_EQ(
            QDir(moved).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({"mcth_temp150000.jpg", "restemp150000.lmq"}));
        EXPECT_EQ(QImageReader(moved + "/mcth_temp150000.jpg").size(), QSize(700, 700));
        EXPECT_TRUE(ReadAll(moved + "/restemp150000.lmq").startsWith("#DEC(.#DEC)"));
        if (landed) {
            // temp/ led elsewhere when the document was ready: no viewer,
            // and the message of a linked temp/.
            EXPECT_TRUE(interaction_->startedPrograms.empty());
            ASSERT_EQ(interaction_->messages.size(), 1u);
            EXPECT_TRUE(interaction_->messages[0].text.startsWith(
                "ERROR: Unable to write the report. This is a symbolic link, not a folder:"))
                << interaction_->messages[0].text.toStdString();
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        ASSERT_TRUE(QFile::remove(Temp().path()));
        ASSERT_TRUE(QDir(moved).removeRecursively());
    }
    EXPECT_TRUE(landed) << "no swap came while the report was running";
}

}  // namespace
}  // namespace zelkor::testing
