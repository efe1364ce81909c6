// Start-up, settings and shutdown of the main window.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "gui/diagram/DiagramView.h"
#include "gui/widgets/TextBox.h"
#include "support/FormMainFixture.h"

namespace zelkor::testing {
namespace {

using FormMainStartup = FormMainFixture;

// Creates an empty file, or empties an existing one; a failure message names the path.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Pixels of the diagram that differ from its background.
int DrawnPixels(const QImage& image) {
    // The top-left pixel is taken as the background colour, so the count is only meaningful when
    // that corner is left unpainted.
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    return drawn;
}

// With no stored settings the program starts in English with the dot separator, draws the diagram,
// shows no error and leaves the document unmodified.
TEST_F(FormMainStartup, FirstRunWithoutSettingsStartsEnglishWithADrawnDiagramAndNoChanges) {
    FormMain& form = StartProgram();

    EXPECT_EQ(State().language, Language::English);
    EXPECT_EQ(State().decimalSymbol, ".");
    EXPECT_EQ(form.Text(7)->text(), "1.7882");
    EXPECT_EQ(form.Text(13)->text(), "4.35");
    EXPECT_EQ(form.Text(14)->text(), "7.55");
    EXPECT_EQ(form.Text(15)->text(), "1");
    EXPECT_EQ(form.Label1(15)->text(), "Vapor-liquid mixture");
    EXPECT_EQ(form.LabelB(0)->text(), "Calculate");
    EXPECT_FALSE(form.Modificado());
    EXPECT_TRUE(form.LblERROR()->text().isEmpty());
    EXPECT_FALSE(form.LblERROR()->isVisible());
    for (int marker = 0; marker < 4; ++marker) EXPECT_TRUE(form.Label2(marker)->isVisible());
    // More than 5000 pixels unlike the background shows that curves and lines were drawn, not just
    // a blank surface.
    EXPECT_GT(DrawnPixels(form.Picture1()->BackingImage()), 5000);
    EXPECT_EQ(form.TituloEjeX(), "X: Mole fraction of most volatile component in liquid phase");

    EXPECT_TRUE(form.Menu().mnu_IDIOMA_ENG->isChecked());
    EXPECT_FALSE(form.Menu().mnu_IDIOMA_ESP->isChecked());
    EXPECT_TRUE(form.Menu().mnu_Decimal_SEP_DOT->isChecked());
    EXPECT_FALSE(form.Menu().mnu_Decimal_SEP_COM->isChecked());

    // The table editor's starting rows; no table counts as accepted.
    const VleTable& table = State().vleTable;
    // A lastRow of -1 means no table is accepted yet, while x and y already hold the starting
    // rows: x[20] = 1.0 ends the data, y[10] = 2 * 0.5 / 1.5 is the alpha-2 curve at x = 0.5, and
    // x[21] = -1.0 marks the first unused row.
    EXPECT_EQ(table.lastRow, -1);
    EXPECT_DOUBLE_EQ(table.x[20], 1.0);
    EXPECT_DOUBLE_EQ(table.y[10], 2 * 0.5 / 1.5);
    EXPECT_DOUBLE_EQ(table.x[21], -1.0);
    EXPECT_EQ(form.Picture4().size(), QSize(700, 700));
    EXPECT_FALSE(State().loadingData);

    // Closing at once asks nothing and stores the first run's choices.
    CloseProgram();
    // An unmodified document closes without any message box, and the first run's language,
    // separator and both folder keys are written.
    EXPECT_TRUE(interaction_->messages.empty());
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");
    EXPECT_EQ(settings_->values.value("DecimalSYMBOL"), ".");
    EXPECT_TRUE(settings_->values.contains("PATH_TABLA"));
    EXPECT_TRUE(settings_->values.contains("PATH_FILE"));
}

// Only constructs the form, never shows it: the diagram is already drawn, and its backing image is
// two pixels smaller than the widget in each direction.
TEST_F(FormMainStartup, LoadingAloneDrawsTheDiagramAtTheDesignSize) {
    State().language = Language::English;
    FormMain form(State());  // loaded, never shown
    EXPECT_EQ(form.Picture1()->size(), QSize(747, 603));
    EXPECT_EQ(form.Picture1()->BackingImage().size(), QSize(745, 601));
    EXPECT_GT(DrawnPixels(form.Picture1()->BackingImage()), 5000);
    EXPECT_FALSE(form.Modificado());
}

// esp.txt in the program folder selects Spanish only when no LANG is stored; once LANG is written,
// the stored language wins even with the file present.
TEST_F(FormMainStartup, EspTxtChoosesSpanishOnTheFirstRunOnlyThenTheStoredLanguageWins) {
    Touch(QDir(ProgramFolder()).filePath("esp.txt"));

    FormMain& first = StartProgram();
    EXPECT_EQ(State().language, Language::Spanish);
    EXPECT_EQ(first.LabelB(0)->text(), "Calcular");
    EXPECT_EQ(first.Label1(15)->text(), "Mezcla líquido-vapor");
    first.Menu().mnu_IDIOMA_ENG->trigger();
    CloseProgram();
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");

    // esp.txt is still there, but the user's last language counts.
    FormMain& second = StartProgram();
    EXPECT_EQ(State().language, Language::English);
    EXPECT_EQ(second.LabelB(0)->text(), "Calculate");
}

// With no stored symbol the first run takes the default locale's separator, a comma for German;
// the second run keeps the stored comma under the C locale.
TEST_F(FormMainStartup, FirstRunTakesTheRegionalDecimalSymbolLaterRunsTheStoredOne) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FormMain& first = StartProgram();
    EXPECT_EQ(State().decimalSymbol, ",");
    EXPECT_EQ(first.Text(3)->text(), "0,46");
    EXPECT_EQ(first.Text(7)->text(), "1,7882");
    EXPECT_TRUE(first.Menu().mnu_Decimal_SEP_COM->isChecked());
    EXPECT_FALSE(first.Modificado());
    CloseProgram();
    EXPECT_EQ(settings_->values.value("DecimalSYMBOL"), ",");

    QLocale::setDefault(QLocale::c());
    FormMain& second = StartProgram();
    EXPECT_EQ(State().decimalSymbol, ",");
    EXPECT_EQ(second.Text(14)->text(), "7,55");
}

// A stored ";" is neither dot nor comma, so no switch runs: no separator item is checked and
// inputs keep their dot, while calculated results such as Text(7) are written with ";".
TEST_F(FormMainStartup, AnUnusualStoredSymbolRunsNoSwitchAndWritesEveryNumber) {
    settings_->values.insert("DecimalSYMBOL", ";");
    FormMain& form = StartProgram();
    EXPECT_EQ(form.Text(7)->text(), "1;7882");
    EXPECT_EQ(form.Text(3)->text(), "0.46");  // no switch rewrote the inputs
    EXPECT_FALSE(form.Menu().mnu_Decimal_SEP_DOT->isChecked());
    EXPECT_FALSE(form.Menu().mnu_Decimal_SEP_COM->isChecked());
}

// A value typed but not calculated stays uncalculated while another window is active; reactivating
// the main window recalculates, giving Text(14) 15.1 for 0.5, and marks the document.
TEST_F(FormMainStartup, ActivationFromAnotherWindowOfTheProgramRecalculates) {
    FormMain& form = StartProgram();
    form.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));
    form.Text(15)->setText("0.5");  // typed, not yet calculated

    QWidget other;  // stands for a window of the program, such as the table editor
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); }));
    EXPECT_EQ(form.Text(14)->text(), "7.55");

    form.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));
    EXPECT_EQ(form.Text(14)->text(), "15.1");
    EXPECT_TRUE(form.Modificado());
}

// Folders are read from the settings at load and written back at exit from the shared state, so a
// change made while running is what gets stored; the Exit menu item hides the form.
TEST_F(FormMainStartup, StoredFoldersAreReadAtLoadAndWrittenBackAtExit) {
    settings_->values.insert("PATH_TABLA", "/data/tables");
    settings_->values.insert("PATH_FILE", "/data/projects");
    StartProgram();
    EXPECT_EQ(State().tableFolder, "/data/tables");
    EXPECT_EQ(State().projectFolder, "/data/projects");
    State().projectFolder = "/data/other";
    Form().Menu().mnu_Archivo_Salir->trigger();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(settings_->values.value("PATH_TABLA"), "/data/tables");
    EXPECT_EQ(settings_->values.value("PATH_FILE"), "/data/other");
}

// At exit only the .jpg files, in either letter case, and the .lmq file directly in temp are
// deleted; other extensions and files in subfolders stay.
TEST_F(FormMainStartup, ExitDeletesTheReportPicturesAndDocumentsOnly) {
    const QDir program(ProgramFolder());
    ASSERT_TRUE(program.mkpath("temp/sub"));
    const QDir temp(program.filePath("temp"));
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

// Codes without texts leave the design captions, which are Spanish, and the code is written back
// as read; each pass starts and closes a fresh program.
TEST_F(FormMainStartup, ALanguageCodeWithoutTextsIsKeptAndWrittenBackUnchanged) {
    for (const char* code : {"DEU", "FRA"}) {
        SCOPED_TRACE(code);
        settings_->values.insert("LANG", code);
        FormMain& form = StartProgram();
        // No switch runs: the captions stay those of the design.
        EXPECT_EQ(form.LabelB(0)->text(), "Calcular");
        CloseProgram();
        EXPECT_EQ(settings_->values.value("LANG"), code);
    }
}

// Without a temp folder, exit creates none and still writes the settings.
TEST_F(FormMainStartup, AMissingTempFolderStillLetsTheSettingsBeWritten) {
    StartProgram();
    CloseProgram();
    EXPECT_FALSE(QDir(ProgramFolder()).exists("temp"));
    EXPECT_EQ(settings_->values.value("LANG"), "ENG");
}

}  // namespace
}  // namespace zelkor::testing
