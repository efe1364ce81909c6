// The language and decimal-separator switches of the Options menu.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <functional>

#include "gui/widgets/TextBox.h"
#include "support/FormMainFixture.h"

namespace zelkor::testing {
namespace {

using FormMainLanguage = FormMainFixture;

// One checked caption: how to read it from a form, and its expected English and Spanish texts;
// tooltips and menu titles are read through the same accessor shape as labels.
struct CaptionRow {
    const char* name;
    std::function<QString(const FormMain&)> read;
    const char* english;
    const char* spanish;
};

// The last two rows have the same text in both languages, so a switch that rewrites the language
// menu's title or a symbol-only label fails here just as a missed translation would.
const CaptionRow kCaptions[] = {
    {"window", [](const FormMain& f) { return f.windowTitle(); },
     "TolmiraSoftware - Number of theoretical plates for distillation columns of binary mixtures "
     "using McCabe-Thiele method",
     "TolmiraSoftware - Número de platos teóricos para columnas de destilación fraccionada de "
     "mezclas binarias por el método McCabe-Thiele"},
    {"mnu_Archivo", [](const FormMain& f) { return f.Menu().mnu_Archivo->title(); }, "&File",
     "&Archivo"},
    {"mnu_Archivo_SAVEAS", [](const FormMain& f) { return f.Menu().mnu_Archivo_SAVEAS->text(); },
     "Save &as...", "Guardar como..."},
    {"mnu_Decimal_SEP_COM", [](const FormMain& f) { return f.Menu().mnu_Decimal_SEP_COM->text(); },
     "[ , ] &Comma", "[ , ] Coma"},
    {"mnu_Ayuda", [](const FormMain& f) { return f.Menu().mnu_Ayuda->title(); }, "&Help", "Ay&uda"},
    {"mnu_Ayuda_WEB", [](const FormMain& f) { return f.Menu().mnu_Ayuda_WEB->text(); },
     "Home &page: ...", "Página web: ..."},
    {"mnu_Ayuda_Acerca", [](const FormMain& f) { return f.Menu().mnu_Ayuda_Acerca->text(); },
     "&About...", "Acerca de..."},
    {"LabelB(2)", [](const FormMain& f) { return f.LabelB(2)->text(); }, "View report",
     "Ver informe"},
    {"LabelB(3)", [](const FormMain& f) { return f.LabelB(3)->text(); }, "Edit VLE table...",
     "Editar tabla..."},
    {"Label1(27)", [](const FormMain& f) { return f.Label1(27)->text(); },
     "Most volatile component", "Especie más volátil:"},
    {"OptTAB", [](const FormMain& f) { return f.OptTAB()->text(); }, "VLE Table", "Tabla"},
    {"Label1(12)", [](const FormMain& f) { return f.Label1(12)->text(); }, "Alpha =", "Alfa ="},
    {"Label1(17)", [](const FormMain& f) { return f.Label1(17)->text(); },
     "Number of the feed plate (from top)", "Nº del plato alimentación (contando desde arriba)"},
    {"Label1(24)", [](const FormMain& f) { return f.Label1(24)->text(); }, "NTP =", "NPT ="},
    {"Label2(1) tooltip", [](const FormMain& f) { return f.Label2(1)->toolTip(); },
     "Point q: Intersection of q-line and the operating lines",
     "Punto q: Intersección de la línea q con las rectas operativas"},
    {"Label1(15), by the sliders' re-placement",
     [](const FormMain& f) { return f.Label1(15)->text(); }, "Vapor-liquid mixture",
     "Mezcla líquido-vapor"},
    {"unchanged symbol", [](const FormMain& f) { return f.Label1(22)->text(); },
     "R = L/D =", "R = L/D ="},
    {"unchanged language menu", [](const FormMain& f) { return f.Menu().mnu_IDIOMA->title(); },
     "Interface &Language / Idioma de la Interfaz", "Interface &Language / Idioma de la Interfaz"},
};

// Uses EXPECT rather than ASSERT so every wrong caption in the table is reported in one run, each
// tagged with its row name and the language expected.
void ExpectCaptions(const FormMain& form, bool english) {
    for (const CaptionRow& row : kCaptions) {
        EXPECT_EQ(row.read(form).toStdString(), english ? row.english : row.spanish)
            << row.name << (english ? " in English" : " in Spanish");
    }
}

// Goes through QAction::trigger so the checkable items toggle as a user click would, and starts in
// English because a run without stored settings or esp.txt starts English.
TEST_F(FormMainLanguage, SwitchRewritesEveryCaptionBothWaysAndKeepsTheDocumentClean) {
    FormMain& form = StartProgram();
    ExpectCaptions(form, true);

    form.Menu().mnu_IDIOMA_ESP->trigger();
    ExpectCaptions(form, false);
    EXPECT_TRUE(form.Menu().mnu_IDIOMA_ESP->isChecked());
    EXPECT_FALSE(form.Menu().mnu_IDIOMA_ENG->isChecked());
    // Rewriting captions must not count as an edit, so a language switch alone never marks the
    // document modified.
    EXPECT_FALSE(form.Modificado());
    // The shared state keeps the chosen language as the code "ESP", the same code the settings
    // store under LANG.
    EXPECT_EQ(Shared().Idioma, "ESP");

    form.Menu().mnu_IDIOMA_ENG->trigger();
    ExpectCaptions(form, true);
    EXPECT_TRUE(form.Menu().mnu_IDIOMA_ENG->isChecked());
    EXPECT_FALSE(form.Menu().mnu_IDIOMA_ESP->isChecked());
}

// Triggering the checked item first unchecks it, so the handler has to leave English checked again
// and Spanish unchecked.
TEST_F(FormMainLanguage, ChoosingTheCheckedLanguageAgainKeepsOneCheckMark) {
    FormMain& form = StartProgram();
    form.Menu().mnu_IDIOMA_ENG->trigger();  // a checkable item toggles before its handler
    EXPECT_TRUE(form.Menu().mnu_IDIOMA_ENG->isChecked());
    EXPECT_FALSE(form.Menu().mnu_IDIOMA_ESP->isChecked());
}

// Calls the click handlers directly to show that neither switch clears a modified flag that an
// edit already set.
TEST_F(FormMainLanguage, ModifiedDocumentStaysModified) {
    FormMain& form = StartProgram();
    // Typing in a box marks the document; the ASSERT stops the test if it did not, since the later
    // checks would prove nothing.
    form.Text(6)->setText("4");
    ASSERT_TRUE(form.Modificado());
    form.mnu_IDIOMA_ESP_Click();
    EXPECT_TRUE(form.Modificado());
    form.mnu_Decimal_SEP_COM_Click();
    EXPECT_TRUE(form.Modificado());
}

// The stored LANG of ESP makes the program start in Spanish. A known sample name typed in Text(16)
// or Text(17) is replaced by its translation in lower case, so "Agua" comes back as "agua"; a
// trailing blank or an unknown name is left exactly as typed.
TEST_F(FormMainLanguage, SampleNamesFollowTheLanguageAndOtherNamesStay) {
    settings_->values.insert("LANG", "ESP");
    FormMain& form = StartProgram();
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
    for (const auto& row : rows) {
        for (int number : {16, 17}) {
            // Clicking Spanish before typing makes every pass start from the Spanish interface,
            // whatever the previous row left.
            form.mnu_IDIOMA_ESP_Click();
            form.Text(number)->setText(QString::fromUtf8(row.typed));
            form.mnu_IDIOMA_ENG_Click();
            EXPECT_EQ(form.Text(number)->text().toStdString(), row.english)
                << row.typed << " in Text" << number;
            form.mnu_IDIOMA_ESP_Click();
            EXPECT_EQ(form.Text(number)->text().toStdString(), row.spanish)
                << row.typed << " in Text" << number;
        }
    }
}

// The titles use Text(16) with its blanks trimmed; an empty or all-blank name falls back to the
// generic "most volatile component" wording of the current language, so "  ethanol " gives "X:
// Mole fraction of ethanol in liquid phase".
TEST_F(FormMainLanguage, AxisTitlesComeFromTheTrimmedNameInTheInterfaceLanguage) {
    FormMain& form = StartProgram();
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
            form.mnu_IDIOMA_ESP_Click();
        else
            form.mnu_IDIOMA_ENG_Click();
        // Clearing the flag first means the check at the end shows that this row's name change
        // marked the document.
        form.SetModificado(false);
        form.Text(16)->setText(QString::fromUtf8(row.name));
        form.Text16_Change();
        EXPECT_EQ(form.TituloEjeX().toStdString(), row.titleX) << '"' << row.name << '"';
        EXPECT_EQ(form.TituloEjeY().toStdString(), row.titleY) << '"' << row.name << '"';
        EXPECT_TRUE(form.Modificado());
    }
}

// The comma switch stores "," in the shared state and rewrites every number shown, including those
// inside composite texts such as "y = -x + 0,92", but a name like "n.heptane" keeps its dot;
// neither direction marks the document.
TEST_F(FormMainLanguage, CommaSwitchRewritesNumbersButNotNames) {
    FormMain& form = StartProgram();
    form.Text(16)->setText("n.heptane");
    // Cleared after typing the name so the checks below show that the separator switch itself
    // leaves the document unmodified.
    form.SetModificado(false);

    form.Menu().mnu_Decimal_SEP_COM->trigger();
    EXPECT_EQ(Shared().SimboloDecimal, ",");
    EXPECT_EQ(form.Text(3)->text(), "0,46");
    EXPECT_EQ(form.Text(2)->text(), "0,5");
    EXPECT_EQ(form.Text(7)->text(), "1,7882");
    EXPECT_EQ(form.Text(8)->text(), "y = -x + 0,92");
    EXPECT_EQ(form.Text(9)->text(), "y = 0,75x + 0,2125");
    EXPECT_EQ(form.Text(11)->text(), "xq = 0,40429;   yq = 0,51571");
    EXPECT_EQ(form.Text(14)->text(), "7,55");
    EXPECT_EQ(form.Text(16)->text(), "n.heptane");
    EXPECT_TRUE(form.Menu().mnu_Decimal_SEP_COM->isChecked());
    EXPECT_FALSE(form.Menu().mnu_Decimal_SEP_DOT->isChecked());
    EXPECT_FALSE(form.Modificado());

    // Switching back restores the dot in inputs and in results alike, e.g. Text(12) "xm = 0.37478;
    // ym = 0.54522".
    form.Menu().mnu_Decimal_SEP_DOT->trigger();
    EXPECT_EQ(form.Text(3)->text(), "0.46");
    EXPECT_EQ(form.Text(12)->text(), "xm = 0.37478;   ym = 0.54522");
    EXPECT_TRUE(form.Menu().mnu_Decimal_SEP_DOT->isChecked());
    EXPECT_FALSE(form.Menu().mnu_Decimal_SEP_COM->isChecked());
    EXPECT_FALSE(form.Modificado());
}

// Triggering the already checked dot item still recalculates: with Text(15) typed as 0.5 instead
// of the start-up 1, Text(14) goes from 7.55 to 15.1, which is 7.55 / 0.5.
TEST_F(FormMainLanguage, ChoosingTheCheckedSeparatorRecalculates) {
    FormMain& form = StartProgram();
    form.Text(15)->setText("0.5");  // typed, not yet calculated
    ASSERT_EQ(form.Text(14)->text(), "7.55");
    form.Menu().mnu_Decimal_SEP_DOT->trigger();
    EXPECT_EQ(form.Text(14)->text(), "15.1");
    EXPECT_TRUE(form.Menu().mnu_Decimal_SEP_DOT->isChecked());
}

}  // namespace
}  // namespace zelkor::testing
