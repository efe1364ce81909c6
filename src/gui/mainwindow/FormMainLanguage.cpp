// The main window's two switches: the interface language with every caption
// and tooltip, and the decimal separator with the rewrite of the number
// boxes. Neither changes whether the document counts as modified.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "gui/diagram/DiagramView.h"
#include "gui/help/HelpActions.h"
#include "gui/widgets/TextBox.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/McCabe.h"
#include "gui/widgets/PictureButton.h"

namespace zelkor {

namespace {

// The sample component names and their translations, lower case.
struct SampleName {
    const char* english;
    const char* spanish;
};
// Matching lowers only the typed text, so "Water" becomes "agua" when switching to Spanish.
constexpr SampleName kSampleNames[] = {
    {"water", "agua"},
    {"ethanol", "etanol"},
    {"benzene", "benceno"},
    {"toluene", "tolueno"},
};

// Renames a sample component typed in the other language; any other name,
// or one with blanks around it, stays as typed.
void TranslateSampleName(QLineEdit* box, bool english) {
    // Every row is compared with the box's current text. No translation equals a name in another
    // row, so at most one rename happens.
    for (const SampleName& name : kSampleNames) {
        const QString from = QString::fromUtf8(english ? name.spanish : name.english);
        const QString to = QString::fromUtf8(english ? name.english : name.spanish);
        if (box->text().toLower() == from) box->setText(to);
    }
}

}  // namespace

void FormMain::mnu_IDIOMA_ENG_Click() { SwitchLanguage(QStringLiteral("ENG")); }

void FormMain::mnu_IDIOMA_ESP_Click() { SwitchLanguage(QStringLiteral("ESP")); }

// modificado_ is saved here and restored at the end. This undoes the marks that Text16_Change and
// the recalculation set along the way.
void FormMain::SwitchLanguage(const QString& idioma) {
    const bool modified = modificado_;
    // Any code other than "ENG" counts as Spanish for the menu checks and the caption choice.
    const bool english = idioma == QLatin1String("ENG");
    menu_.mnu_IDIOMA_ENG->setChecked(english);
    menu_.mnu_IDIOMA_ESP->setChecked(!english);
    // This is stored before AjustaIDIOMA_GUI runs, because that function reads the language from
    // shared_.Idioma.
    shared_.Idioma = idioma;
    AjustaIDIOMA_GUI();
    // While loading or clearing, the caller calculates once it is done.
    if (!shared_.CargandoDatos) {
        Calcular(DiagramPicture::Picture1);
        // The knobs are reset after the calculation, so they follow the values it just produced.
        ReajustarCursores();
    }
    modificado_ = modified;
}

// With a language code that is neither value, the captions and names stay as they are, and
// Text16_Change still runs.
void FormMain::AjustaIDIOMA_GUI() {
    const bool english = shared_.Idioma == QLatin1String("ENG");
    if (english || shared_.Idioma == QLatin1String("ESP")) {
        ApplyCaptions(english);
        // The less volatile component first, then the more volatile one,
        // whose change redraws the diagram with its new name.
        TranslateSampleName(Text(17), english);
        TranslateSampleName(Text(16), english);
    }
    // This is called directly, so the axis titles are rebuilt in the new language even when
    // neither name changed.
    Text16_Change();
}

void FormMain::ApplyCaptions(bool english) {
    // Both literals are UTF-8, so Spanish accents come through QString::fromUtf8 unchanged.
    const auto pick = [english](const char* englishText, const char* spanishText) {
        return QString::fromUtf8(english ? englishText : spanishText);
    };

    setWindowTitle(QStringLiteral("TolmiraSoftware - ") +
                   pick("Number of theoretical plates for distillation columns of binary "
                        "mixtures using McCabe-Thiele method",
                        "Número de platos teóricos para columnas de destilación fraccionada de "
                        "mezclas binarias por el método McCabe-Thiele"));

    const MainMenu& m = menu_;
    m.mnu_Archivo->setTitle(pick("&File", "&Archivo"));
    m.mnu_Archivo_CALC->setText(pick("&Calculate", "&Calcular"));
    m.mnu_Archivo_PRINT->setText(pick("&Print...", "&Imprimir..."));
    m.mnu_Archivo_Salir->setText(pick("&Exit", "&Salir"));
    m.mnu_Archivo_OPEN->setText(pick("&Open...", "&Abrir..."));
    m.mnu_Archivo_SAVE->setText(pick("&Save", "&Guardar"));
    m.mnu_Archivo_SAVEAS->setText(pick("Save &as...", "Guardar como..."));
    m.mnu_OPCIONES->setTitle(pick("&Options", "&Opciones"));
    m.mnu_Decimal_SEP->setTitle(pick("&Decimal separator", "Separador decimal"));
    m.mnu_Decimal_SEP_COM->setText(pick("[ , ] &Comma", "[ , ] Coma"));
    m.mnu_Decimal_SEP_DOT->setText(pick("[ . ] &Point", "[ . ] Punto"));
    m.mnu_Ayuda->setTitle(pick("&Help", "Ay&uda"));
    m.mnu_Ayuda_Manual->setText(
        pick("User's &Manual (PDF document)...", "&Manual del usuario (documento PDF)..."));
    m.mnu_Ayuda_Acerca->setText(pick("&About...", "Acerca de..."));
    // The web item, the other-pages menu and its four items are passed with the link list and the
    // language. ApplyHelpMenuLinks deals with them, not pick.
    ApplyHelpMenuLinks({m.mnu_Ayuda_WEB,
                        m.mnu_Ayuda_OTROS,
                        {m.mnu_Ayuda_OTROS_SOLK, m.mnu_Ayuda_OTROS_TAMB, m.mnu_Ayuda_OTROS_RUNE,
                         m.mnu_Ayuda_OTROS_URDO}},
                       shared_.links, english ? Language::English : Language::Spanish);

    LabelB(0)->setText(pick("Calculate", "Calcular"));
    LabelB(1)->setText(pick("Clear", "Borrar"));
    LabelB(2)->setText(pick("View report", "Ver informe"));
    LabelB(3)->setText(pick("Edit VLE table...", "Editar tabla..."));
    Label1(27)->setText(pick("Most volatile component", "Especie más volátil:"));
    Label1(28)->setText(pick("Less volatile component", "Especie menos volátil:"));
    Label1(29)->setText(pick("Vapor-liquid equilibrium:", "Equilibrio líquido-vapor:"));
    OptVOL()->setText(pick("Relative volatility", "Volatilidad relativa"));
    OptTAB()->setText(pick("VLE Table", "Tabla"));
    Label1(0)->setText(pick("Relative volatility", "Volatilidad relativa"));
    Label1(30)->setText(pick("Vapor-liquid equilibrium", "Equilibrio líquido-vapor"));
    Label1(12)->setText(pick("Alpha =", "Alfa ="));
    Label1(1)->setText(pick("Thermal state: Parameter q", "Estado térmico: Parámetro q"));
    Label1(2)->setText(pick("Mole fraction in feed", "Fracción molar alimentación"));
    Label1(3)->setText(pick("Mole fraction in distillate", "Fracción molar destilado"));
    Label1(4)->setText(pick("Mole fraction in bottoms", "Fracción molar fondos"));
    Label1(5)->setText(pick("Reflux ratio", "Relación de reflujo"));
    Label1(19)->setText(pick("Minimum reflux ratio", "Relación de reflujo mínima"));
    Label1(14)->setText(pick("Overall plate efficiency", "Eficiencia de plato global"));
    Label1(17)->setText(pick("Number of the feed plate (from top)",
                             "Nº del plato alimentación (contando desde arriba)"));
    Label1(13)->setText(pick("Number of theoretical plates (with reboiler)",
                             "Nº de platos teóricos (contando el rehervidor)"));
    Label1(24)->setText(pick("NTP =", "NPT ="));
    // The tooltip indices match Recalculate's markers: 0 is bottoms, 1 is the q-point, 2 is
    // distillate and 3 is feed.
    Label2(0)->setToolTip(pick("Mole fraction in bottoms", "Fracción molar en fondos"));
    Label2(1)->setToolTip(pick("Point q: Intersection of q-line and the operating lines",
                               "Punto q: Intersección de la línea q con las rectas operativas"));
    Label2(2)->setToolTip(pick("Mole fraction in distillate", "Fracción molar en destilado"));
    Label2(3)->setToolTip(pick("Mole fraction in feed", "Fracción molar en alimentación"));
}

void FormMain::mnu_Decimal_SEP_DOT_Click() { SwitchDecimalSeparator(QStringLiteral(".")); }

void FormMain::mnu_Decimal_SEP_COM_Click() { SwitchDecimalSeparator(QStringLiteral(",")); }

void FormMain::SwitchDecimalSeparator(const QString& symbol) {
    const bool modified = modificado_;
    // Any symbol other than "," counts as the point: it checks the point item and uses "," as the
    // separator to replace.
    const bool comma = symbol == QLatin1String(",");
    menu_.mnu_Decimal_SEP_DOT->setChecked(!comma);
    menu_.mnu_Decimal_SEP_COM->setChecked(comma);
    shared_.SimboloDecimal = symbol;

    // The earlier loading flag is kept so that a switch made during loading does not start a
    // calculation. The flag stays raised while the boxes are rewritten.
    const bool wasLoading = shared_.CargandoDatos;
    shared_.CargandoDatos = true;
    // The inputs, the results and the hidden texts the report reads; the
    // component names keep their points and commas.
    const QString other = comma ? QStringLiteral(".") : QStringLiteral(",");
    // Only boxes 1 to 15 are rewritten, so the name boxes 16 and 17 are left out.
    for (int number = 1; number <= 15; ++number) {
        TextBox* box = Text(number);
        QString text = box->text();
        box->setText(text.replace(other, symbol));
    }
    shared_.CargandoDatos = false;
    if (!wasLoading) Calcular(DiagramPicture::Picture1);
    // Like the language switch, this restores the modified flag that the rewrite and the
    // calculation may have set.
    modificado_ = modified;
}

}  // namespace zelkor
