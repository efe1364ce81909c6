// Start-up, settings and shutdown of the main window.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <ostream>

#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"

namespace zelkor::testing {
namespace {

using MainWindowStartup = MainWindowFixture;

// Creates an empty file at the path, or truncates one that exists; the QFile closes when it leaves
// scope. A failed open fails the test, but ASSERT_TRUE inside a void helper only returns from the
// helper, so the calling test goes on.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Pixels of the diagram that differ from its background.
int DrawnPixels(const QImage& image) {
    // The top-left pixel is taken as the background colour, and every pixel of another colour
    // counts as drawn. For example, a uniform background with 6000 pixels of curves and axes gives
    // 6000.
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    return drawn;
}

// No settings are inserted before the start, so every value checked here comes from the program's
// first-run defaults.
TEST_F(MainWindowStartup, FirstRunWithoutSettingsStartsEnglishWithADrawnDiagramAndNoChanges) {
    MainWindow& window = StartProgram();

    EXPECT_EQ(State().language, Language::English);
    EXPECT_EQ(State().decimalSymbol, ".");
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1.7882");
    EXPECT_EQ(window.Box(InputBox::FeedPlate)->text(), "4.35");
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "7.55");
    EXPECT_EQ(window.Box(InputBox::Efficiency)->text(), "1");
    EXPECT_EQ(window.Caption(PanelCaption::ThermalState)->text(), "Vapor-liquid mixture");
    EXPECT_EQ(window.Button(PanelButton::Calculate).Caption()->text(), "Calculate");
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_TRUE(window.ErrorLabel()->text().isEmpty());
    EXPECT_FALSE(window.ErrorLabel()->isVisible());
    for (Marker marker : kAllMarkers) EXPECT_TRUE(window.MarkerLabel(marker)->isVisible());
    // More than 5000 pixels unlike the background shows that start-up drew the curves, not just a
    // cleared background.
    EXPECT_GT(DrawnPixels(window.Diagram()->Image()), 5000);
    EXPECT_EQ(window.Calculation().XAxisTitle(),
              "X: Mole fraction of most volatile component in liquid phase");

    EXPECT_TRUE(window.Menu().english->isChecked());
    EXPECT_FALSE(window.Menu().spanish->isChecked());
    EXPECT_TRUE(window.Menu().point->isChecked());
    EXPECT_FALSE(window.Menu().comma->isChecked());

    // The table editor's starting rows; no table counts as accepted.
    const VleTable& table = State().vleTable;
    // Rows 0 to 20 hold x = row / 20 and y = 2x / (1 + x). Row 10 gives x = 0.5 and y = 1 / 1.5.
    // Row 21's x of -1 is the value the editor gives an empty row, as the VLE mode tests show.
    EXPECT_EQ(table.lastRow, -1);
    EXPECT_DOUBLE_EQ(table.x[20], 1.0);
    EXPECT_DOUBLE_EQ(table.y[10], 2 * 0.5 / 1.5);
    EXPECT_DOUBLE_EQ(table.x[21], -1.0);
    EXPECT_EQ(window.Calculation().ReportPicture().size(), QSize(700, 700));
    EXPECT_FALSE(State().loadingData);

    // Closing at once asks nothing and stores the first run's choices.
    CloseProgram();
    // No message was recorded, so the unmodified document raised no save question.
    EXPECT_TRUE(interaction_->messages.empty());
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");
    EXPECT_EQ(settings_->values.value("DecimalSYMBOL"), ".");
    // Only the presence of the two folder keys is checked, not their values.
    EXPECT_TRUE(settings_->values.contains("PATH_TABLA"));
    EXPECT_TRUE(settings_->values.contains("PATH_FILE"));
}

// The window is built directly, without StartProgram, so it is never shown or activated; it is a
// local destroyed when the test ends.
TEST_F(MainWindowStartup, LoadingAloneDrawsTheDiagramAtTheDesignSize) {
    State().language = Language::English;
    MainWindow window(State());  // loaded, never shown
    EXPECT_EQ(window.Diagram()->size(), QSize(747, 603));
    // The image is two pixels smaller than the diagram widget in each direction: 747 by 603
    // against 745 by 601.
    EXPECT_EQ(window.Diagram()->Image().size(), QSize(745, 601));
    EXPECT_GT(DrawnPixels(window.Diagram()->Image()), 5000);
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(MainWindowStartup, EspTxtChoosesSpanishOnTheFirstRunOnlyThenTheStoredLanguageWins) {
    // Only the file's presence in the program folder matters; it is created empty.
    Touch(QDir(ProgramFolder()).filePath("esp.txt"));

    MainWindow& first = StartProgram();
    EXPECT_EQ(State().language, Language::Spanish);
    EXPECT_EQ(first.Button(PanelButton::Calculate).Caption()->text(), "Calcular");
    EXPECT_EQ(first.Caption(PanelCaption::ThermalState)->text(), "Mezcla líquido-vapor");
    // Switching to English from the menu while running is what makes the close store ENG.
    first.Menu().english->trigger();
    CloseProgram();
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");

    // esp.txt is still there, but the user's last language counts.
    MainWindow& second = StartProgram();
    EXPECT_EQ(State().language, Language::English);
    EXPECT_EQ(second.Button(PanelButton::Calculate).Caption()->text(), "Calculate");
}

TEST_F(MainWindowStartup, FirstRunTakesTheRegionalDecimalSymbolLaterRunsTheStoredOne) {
    // A German default locale uses a comma, which the first run takes as its symbol, so the
    // defaults appear as "0,46" and "1,7882".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MainWindow& first = StartProgram();
    EXPECT_EQ(State().decimalSymbol, ",");
    EXPECT_EQ(first.Box(InputBox::Feed)->text(), "0,46");
    EXPECT_EQ(first.Box(InputBox::Rmin)->text(), "1,7882");
    EXPECT_TRUE(first.Menu().comma->isChecked());
    EXPECT_FALSE(first.Document().IsModified());
    CloseProgram();
    EXPECT_EQ(settings_->values.value("DecimalSYMBOL"), ",");

    // With the locale back to C, the comma still holds, because it comes from the stored
    // DecimalSYMBOL.
    QLocale::setDefault(QLocale::c());
    MainWindow& second = StartProgram();
    EXPECT_EQ(State().decimalSymbol, ",");
    EXPECT_EQ(second.Box(InputBox::PlateCount)->text(), "7,55");
}

// A semicolon is neither point nor comma. Rmin is written with it, while Feed keeps its "0.46"
// text and neither menu item is checked.
TEST_F(MainWindowStartup, AnUnusualStoredSymbolRunsNoSwitchAndWritesEveryNumber) {
    settings_->values.insert("DecimalSYMBOL", ";");
    MainWindow& window = StartProgram();
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1;7882");
    EXPECT_EQ(window.Box(InputBox::Feed)->text(), "0.46");  // no switch rewrote the inputs
    EXPECT_FALSE(window.Menu().point->isChecked());
    EXPECT_FALSE(window.Menu().comma->isChecked());
}

TEST_F(MainWindowStartup, ActivationFromAnotherWindowOfTheProgramRecalculates) {
    MainWindow& window = StartProgram();
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    // Halving the efficiency from 1 to 0.5 should double the plate count once it is recalculated:
    // 7.55 / 0.5 = 15.1.
    window.Box(InputBox::Efficiency)->setText("0.5");  // typed, not yet calculated

    // The widget lives on the stack until the test ends.
    QWidget other;  // stands for a window of the program, such as the table editor
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); }));
    // While the other window is active, nothing has recalculated yet.
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "7.55");

    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "15.1");
    // The recalculation wrote new values, which marks the document.
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(MainWindowStartup, StoredFoldersAreReadAtLoadAndWrittenBackAtExit) {
    settings_->values.insert("PATH_TABLA", "/data/tables");
    settings_->values.insert("PATH_FILE", "/data/projects");
    StartProgram();
    EXPECT_EQ(State().tableFolder, "/data/tables");
    EXPECT_EQ(State().projectFolder, "/data/projects");
    // Only the State copy changes here. The value written back at exit shows that the State, not
    // the loaded setting, is stored.
    State().projectFolder = "/data/other";
    Window().Menu().exit->trigger();
    // The exit menu item hides the window and writes the settings.
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(settings_->values.value("PATH_TABLA"), "/data/tables");
    EXPECT_EQ(settings_->values.value("PATH_FILE"), "/data/other");
}

TEST_F(MainWindowStartup, ExitDeletesTheReportPicturesAndDocumentsOnly) {
    const QDir program(ProgramFolder());
    ASSERT_TRUE(program.mkpath("temp/sub"));
    const QDir temp(program.filePath("temp"));
    // Deleted are .jpg files, whatever the case of the name, and .lmq files. Kept are other
    // extensions and a .jpg inside a subfolder, since the clean-up does not recurse.
    for (const char* name : {"mcth_temp123456.jpg", "OLD.JPG", "restemp100001.lmq", "keep.bmp",
                             "notes.txt", "sub/inner.jpg"})
        Touch(temp.filePath(name));

    StartProgram();
    CloseProgram();

    EXPECT_FALSE(temp.exists("mcth_temp123456.jpg"));
    EXPECT_FALSE(temp.exists("OLD.JPG"));
    EXPECT_FALSE(temp.exists("restemp100001.lmq"));
    EXPECT_TRUE(temp.exists("keep.bmp"));
    EXPECT_TRUE(temp.exists("notes.txt"));
    EXPECT_TRUE(temp.exists("sub/inner.jpg"));
}

// What stands at temp/ instead of a real folder at exit: the clean-up
// deletes nothing, neither the folder a link points to nor the file.
struct TempAtExitCase {
    // Serves as the test-name suffix and is what PrintTo shows.
    const char* name;
    bool link;  // a link to the user's folder, else a plain file
};

// Lets gtest print the parameter by name in failure messages.
void PrintTo(const TempAtExitCase& c, std::ostream* out) { *out << c.name; }

class MainWindowExitWithForeignTemp : public MainWindowFixture,
                                      public ::testing::WithParamInterface<TempAtExitCase> {};

TEST_P(MainWindowExitWithForeignTemp, DeletesNothing) {
    const TempAtExitCase& c = GetParam();
    const QDir program(ProgramFolder());
    ASSERT_TRUE(program.mkpath("other"));
    const QDir other(program.filePath("other"));
    for (const char* name : {"holiday.jpg", "notes.lmq"}) Touch(other.filePath(name));
    const QString temp = program.filePath("temp");
    if (c.link) {
        // temp becomes a link to the folder holding the two files, which must survive.
        ASSERT_TRUE(QFile::link(other.path(), temp));
    } else {
        Touch(temp);
    }

    StartProgram();
    CloseProgram();

    EXPECT_EQ(other.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"holiday.jpg", "notes.lmq"}));
    // temp keeps its kind, link or plain file, and still exists.
    EXPECT_EQ(QFileInfo(temp).isSymLink(), c.link);
    EXPECT_TRUE(QFileInfo(temp).exists());
    // A clean-up that removed nothing still let the settings be written.
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");
}

INSTANTIATE_TEST_SUITE_P(Exit, MainWindowExitWithForeignTemp,
                         ::testing::Values(TempAtExitCase{"LinkToAFolder", true},
                                           TempAtExitCase{"PlainFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Links inside a real temp/ go as links; what they point to stays, and
// nothing but regular files and links is deleted.
TEST_F(MainWindowStartup, ExitRemovesLinksInTempAsLinksNeverTheirTargets) {
    const QDir program(ProgramFolder());
    // folder.jpg is a directory whose name matches the deleted pattern, so it must survive as a
    // non-regular file.
    ASSERT_TRUE(program.mkpath("temp/folder.jpg"));
    ASSERT_TRUE(program.mkpath("other/album.jpg"));
    const QDir temp(program.filePath("temp"));
    const QDir other(program.filePath("other"));
    Touch(other.filePath("holiday.jpg"));
    Touch(other.filePath("album.jpg/inside.jpg"));
    Touch(temp.filePath("folder.jpg/inner.lmq"));
    ASSERT_TRUE(QFile::link(other.filePath("holiday.jpg"), temp.filePath("to-file.jpg")));
    ASSERT_TRUE(QFile::link(other.filePath("album.jpg"), temp.filePath("to-folder.jpg")));
    ASSERT_TRUE(QFile::link(other.filePath("nowhere.lmq"), temp.filePath("dangling.lmq")));
    ASSERT_TRUE(QFile::link(other.path(), temp.filePath("to-other.lmq")));
    // A POSIX named pipe with owner read and write; it matches .lmq but is neither a regular file
    // nor a link.
    ASSERT_EQ(::mkfifo(QFile::encodeName(temp.filePath("pipe.lmq")).constData(), 0600), 0);

    StartProgram();
    CloseProgram();

    // QDir::System makes broken links and the FIFO appear in the list. Only the directory and the
    // pipe remain, so all four links went, including the dangling one.
    EXPECT_EQ(temp.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDir::Name),
              QStringList({"folder.jpg", "pipe.lmq"}));
    EXPECT_TRUE(temp.exists("folder.jpg/inner.lmq"));
    EXPECT_TRUE(other.exists("holiday.jpg"));
    EXPECT_TRUE(other.exists("album.jpg/inside.jpg"));
}

TEST_F(MainWindowStartup, ALanguageCodeWithoutTextsIsKeptAndWrittenBackUnchanged) {
    // Each pass starts and closes the program again with a code that has no texts.
    for (const char* code : {"DEU", "FRA"}) {
        SCOPED_TRACE(code);
        settings_->values.insert("LANG", code);
        MainWindow& window = StartProgram();
        // No switch runs: the captions stay those of the design.
        EXPECT_EQ(window.Button(PanelButton::Calculate).Caption()->text(), "Calcular");
        // No calculation ran while loading, so the first one at activation
        // wrote a new Rmin, which marks the document; closing asks in English.
        interaction_->messageAnswers.push_back(MessageAnswer::No);
        CloseProgram();
        ASSERT_FALSE(interaction_->messages.empty());
        // The text has nothing between "to" and "?".
        EXPECT_EQ(interaction_->messages.back().text, "Do you want to save changes to ?");
        // Cleared so that the next pass checks only its own messages.
        interaction_->messages.clear();
        EXPECT_EQ(settings_->values.value("LANG"), code);
    }
}

TEST_F(MainWindowStartup, AMissingTempFolderStillLetsTheSettingsBeWritten) {
    StartProgram();
    CloseProgram();
    // The clean-up does not create temp when it is missing.
    EXPECT_FALSE(QDir(ProgramFolder()).exists("temp"));
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");
}

}  // namespace
}  // namespace zelkor::testing
