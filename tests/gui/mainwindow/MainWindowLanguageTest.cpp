// The language and decimal-separator switches of the Options menu.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <functional>

#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"

namespace zelkor::testing {
namespace {

using MainWindowLanguage = MainWindowFixture;

// One checked caption: how to read it from the window, and the text expected in each language.
struct CaptionRow {
    const char* name;
    std::function<QString(const MainWindow&)> read;
    const char* english;
    const char* spanish;
};

// The last two rows read the same in both languages, so a switch that rewrote them by mistake
// would fail; an ampersand marks a mnemonic letter, and several Spanish captions have none.
const CaptionRow kCaptions[] = {
    {"window", [](const MainWindow& f) { return f.windowTitle(); },
     "TolmiraSoftware - Number of theoretical plates for distillation columns of binary mixtures "
     "using McCabe-Thiele method",
     "TolmiraSoftware - Número de platos teóricos para columnas de destilación fraccionada de "
     "mezclas binarias por el método McCabe-Thiele"},
    {"file", [](const MainWindow& f) { return f.Menu().file->title(); }, "&File", "&Archivo"},
    {"saveProjectAs", [](const MainWindow& f) { return f.Menu().saveProjectAs->text(); },
     "Save &as...", "Guardar como..."},
    {"comma", [](const MainWindow& f) { return f.Menu().comma->text(); }, "[ , ] &Comma",
     "[ , ] Coma"},
    {"help", [](const MainWindow& f) { return f.Menu().help->title(); }, "&Help", "Ay&uda"},
    {"homePage", [](const MainWindow& f) { return f.Menu().homePage->text(); }, "Home &page: ...",
     "Página web: ..."},
    {"about", [](const MainWindow& f) { return f.Menu().about->text(); }, "&About...",
     "Acerca de..."},
    {"view report button",
     [](const MainWindow& f) { return f.Button(PanelButton::ViewReport).Caption()->text(); },
     "View report", "Ver informe"},
    {"edit table button",
     [](const MainWindow& f) { return f.Button(PanelButton::EditTable).Caption()->text(); },
     "Edit VLE table...", "Editar tabla..."},
    {"more volatile title",
     [](const MainWindow& f) { return f.Caption(PanelCaption::MoreVolatileTitle)->text(); },
     "Most volatile component", "Especie más volátil:"},
    {"OptTAB", [](const MainWindow& f) { return f.Panel()->TableOption()->text(); }, "VLE Table",
     "Tabla"},
    {"alpha symbol",
     [](const MainWindow& f) { return f.Caption(PanelCaption::AlphaSymbol)->text(); },
     "Alpha =", "Alfa ="},
    {"feed plate title",
     [](const MainWindow& f) { return f.Caption(PanelCaption::FeedPlateTitle)->text(); },
     "Number of the feed plate (from top)", "Nº del plato alimentación (contando desde arriba)"},
    {"plate count symbol",
     [](const MainWindow& f) { return f.Caption(PanelCaption::PlateCountSymbol)->text(); },
     "NTP =", "NPT ="},
    {"q-point marker tooltip",
     [](const MainWindow& f) { return f.MarkerLabel(Marker::QPoint)->toolTip(); },
     "Point q: Intersection of q-line and the operating lines",
     "Punto q: Intersección de la línea q con las rectas operativas"},
    {"thermal state, by the knob placement",
     [](const MainWindow& f) { return f.Caption(PanelCaption::ThermalState)->text(); },
     "Vapor-liquid mixture", "Mezcla líquido-vapor"},
    {"unchanged symbol",
     [](const MainWindow& f) { return f.Caption(PanelCaption::RefluxSymbol)->text(); },
     "R = L/D =", "R = L/D ="},
    {"unchanged language menu", [](const MainWindow& f) { return f.Menu().language->title(); },
     "Interface &Language / Idioma de la Interfaz", "Interface &Language / Idioma de la Interfaz"},
};

// Texts are compared as std::string so failures print readably; each message names the row and the
// language being checked.
void ExpectCaptions(const MainWindow& window, bool english) {
    for (const CaptionRow& row : kCaptions) {
        EXPECT_EQ(row.read(window).toStdString(), english ? row.english : row.spanish)
            << row.name << (english ? " in English" : " in Spanish");
    }
}

// Captions are checked at start-up, after switching to Spanish and after switching back, so each
// row's text is rewritten both ways.
TEST_F(MainWindowLanguage, SwitchRewritesEveryCaptionBothWaysAndKeepsTheDocumentClean) {
    MainWindow& window = StartProgram();
    ExpectCaptions(window, true);

    window.Menu().spanish->trigger();
    ExpectCaptions(window, false);
    EXPECT_TRUE(window.Menu().spanish->isChecked());
    EXPECT_FALSE(window.Menu().english->isChecked());
    // A language switch must not mark the project as changed, while the chosen language is stored
    // in the shared state.
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_EQ(State().language, Language::Spanish);

    window.Menu().english->trigger();
    ExpectCaptions(window, true);
    EXPECT_TRUE(window.Menu().english->isChecked());
    EXPECT_FALSE(window.Menu().spanish->isChecked());
}

// Triggering the already checked English item must leave it checked and Spanish unchecked, so
// exactly one language stays marked.
TEST_F(MainWindowLanguage, ChoosingTheCheckedLanguageAgainKeepsOneCheckMark) {
    MainWindow& window = StartProgram();
    window.Menu().english->trigger();  // a checkable item toggles before its handler
    EXPECT_TRUE(window.Menu().english->isChecked());
    EXPECT_FALSE(window.Menu().spanish->isChecked());
}

// The reflux edit marks the document as changed; neither the language switch nor the separator
// switch may clear that mark.
TEST_F(MainWindowLanguage, ModifiedDocumentStaysModified) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Reflux)->setText("4");
    ASSERT_TRUE(window.Document().IsModified());
    window.ChooseSpanish();
    EXPECT_TRUE(window.Document().IsModified());
    window.ChooseComma();
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(MainWindowLanguage, SampleNamesFollowTheLanguageAndOtherNamesStay) {
    // The program starts in Spanish through the stored "LANG" value, so names are first typed in
    // the Spanish interface.
    settings_->values.insert("LANG", "ESP");
    MainWindow& window = StartProgram();
    // Sample names match regardless of case and come back in lower case: "Agua" turns into "water"
    // and then into "agua", not the typed "Agua". A trailing blank or an unknown name leaves the
    // text as typed.
    const struct {
        const char* typed;    // typed in the Spanish interface
        const char* english;  // after switching to English
        const char* spanish;  // after switching back
    } rows[] = {
        {"Agua", "water", "agua"},
        {"BENCENO", "benzene", "benceno"},
        {"agua ", "agua ", "agua "},  // a blank keeps it from matching
        {"Metanol", "Metanol", "Metanol"},
    };
    // Each row is tried in both name boxes; each pass selects Spanish before typing, so every name
    // is typed in the Spanish interface.
    for (const auto& row : rows) {
        for (InputBox box : {InputBox::MoreVolatileName, InputBox::LessVolatileName}) {
            window.ChooseSpanish();
            window.Box(box)->setText(QString::fromUtf8(row.typed));
            window.ChooseEnglish();
            EXPECT_EQ(window.Box(box)->text().toStdString(), row.english)
                << row.typed << " in box " << IndexOf(box);
            window.ChooseSpanish();
            EXPECT_EQ(window.Box(box)->text().toStdString(), row.spanish)
                << row.typed << " in box " << IndexOf(box);
        }
    }
}

// Each row sets its own language before the name is typed, so the rows can switch back and forth
// in any order.
TEST_F(MainWindowLanguage, AxisTitlesComeFromTheTrimmedNameInTheInterfaceLanguage) {
    MainWindow& window = StartProgram();
    // An empty or blank name gives the generic wording; otherwise the name is trimmed, so "
    // ethanol " yields "Mole fraction of ethanol".
    const struct {
        const char* name;
        const char* idioma;
        const char* titleX;
        const char* titleY;
    } rows[] = {
        {"", "ESP", "X: Fracción molar del componente más volátil en el líquido",
         "Y: Fracción molar del componente más volátil en el vapor"},
        {"   ", "ESP", "X: Fracción molar del componente más volátil en el líquido",
         "Y: Fracción molar del componente más volátil en el vapor"},
        {"", "ENG", "X: Mole fraction of most volatile component in liquid phase",
         "Y: Mole fraction of most volatile component in vapor phase"},
        {"  ethanol ", "ENG", "X: Mole fraction of ethanol in liquid phase",
         "Y: Mole fraction of ethanol in vapor phase"},
        {"benceno", "ESP", "X: Fracción molar de benceno en el líquido",
         "Y: Fracción molar de benceno en el vapor"},
    };
    for (const auto& row : rows) {
        if (QString(row.idioma) == "ESP")
            window.ChooseSpanish();
        else
            window.ChooseEnglish();
        // The modified mark is cleared first, so the check at the end of the row reflects only
        // this row's name change.
        window.Document().SetModified(false);
        window.Box(InputBox::MoreVolatileName)->setText(QString::fromUtf8(row.name));
        // The change handler is called directly after `setText`, so the axis titles are read after
        // it has run.
        window.MoreVolatileNameChanged();
        EXPECT_EQ(window.Calculation().XAxisTitle().toStdString(), row.titleX)
            << '"' << row.name << '"';
        EXPECT_EQ(window.Calculation().YAxisTitle().toStdString(), row.titleY)
            << '"' << row.name << '"';
        EXPECT_TRUE(window.Document().IsModified());
    }
}

// The name holds a point so the test can show that names are left alone while numbers switch
// separator; the mark is cleared after typing it, so only the switch could set it again.
TEST_F(MainWindowLanguage, CommaSwitchRewritesNumbersButNotNames) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::MoreVolatileName)->setText("n.heptane");
    window.Document().SetModified(false);

    window.Menu().comma->trigger();
    EXPECT_EQ(State().decimalSymbol, ",");
    // The boxes hold the start-up results, and the separator is rewritten inside formulas and
    // coordinate pairs too, as in "y = 0,75x + 0,2125".
    EXPECT_EQ(window.Box(InputBox::Feed)->text(), "0,46");
    EXPECT_EQ(window.Box(InputBox::Q)->text(), "0,5");
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1,7882");
    EXPECT_EQ(window.Box(InputBox::QLine)->text(), "y = -x + 0,92");
    EXPECT_EQ(window.Box(InputBox::EnrichingLine)->text(), "y = 0,75x + 0,2125");
    EXPECT_EQ(window.Box(InputBox::QPoint)->text(), "xq = 0,40429;   yq = 0,51571");
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "7,55");
    EXPECT_EQ(window.Box(InputBox::MoreVolatileName)->text(), "n.heptane");
    EXPECT_TRUE(window.Menu().comma->isChecked());
    EXPECT_FALSE(window.Menu().point->isChecked());
    EXPECT_FALSE(window.Document().IsModified());

    // Switching back restores points, including in the pinch box, and again leaves the document
    // unmodified.
    window.Menu().point->trigger();
    EXPECT_EQ(window.Box(InputBox::Feed)->text(), "0.46");
    EXPECT_EQ(window.Box(InputBox::Pinch)->text(), "xm = 0.37478;   ym = 0.54522");
    EXPECT_TRUE(window.Menu().point->isChecked());
    EXPECT_FALSE(window.Menu().comma->isChecked());
    EXPECT_FALSE(window.Document().IsModified());
}

// Choosing the separator that is already checked still recalculates: with an efficiency of 0.5,
// the plate count goes from 7.55 to 7.55 / 0.5 = 15.1.
TEST_F(MainWindowLanguage, ChoosingTheCheckedSeparatorRecalculates) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Efficiency)->setText("0.5");  // typed, not yet calculated
    ASSERT_EQ(window.Box(InputBox::PlateCount)->text(), "7.55");
    window.Menu().point->trigger();
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "15.1");
    EXPECT_TRUE(window.Menu().point->isChecked());
}

}  // namespace
}  // namespace zelkor::testing
