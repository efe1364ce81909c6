/*
 * Rewrites the visible text of the main window in one of two languages. A single boolean chooses,
 * for every string, either its English or its Spanish literal, and each result goes straight onto
 * the control that shows it. The caller gathers the window, menu, picture buttons, input panel and
 * diagram into one bundle. Only the Help menu's entries also depend on the separate link settings.
 * Calling it again with the other flag overwrites every text it sets, which is how a language
 * switch takes effect.
 */
#include "gui/mainwindow/MainWindowCaptions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "gui/diagram/DiagramView.h"
#include "gui/help/HelpActions.h"
#include "gui/help/LinkSettings.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/MainMenu.h"
#include "gui/widgets/PictureButton.h"

namespace zelkor {

// Every text here goes through pick, so each control set here flips with the flag, while a control
// left out keeps whatever text it held before.
void ApplyCaptions(const CaptionedControls& controls, const LinkSettings& links, bool english) {
    const auto pick = [english](const char* englishText, const char* spanishText) {
        // The literals are decoded as UTF-8 because the Spanish ones carry accented letters and
        // the ordinal sign, which another reading would garble.
        return QString::fromUtf8(english ? englishText : spanishText);
    };

    // The title keeps the same fixed prefix in both languages; only the part after the dash
    // changes.
    controls.window.setWindowTitle(
        QStringLiteral("TolmiraSoftware - ") +
        pick("Number of theoretical plates for distillation columns of binary "
             "mixtures using McCabe-Thiele method",
             "Número de platos teóricos para columnas de destilación fraccionada de "
             "mezclas binarias por el método McCabe-Thiele"));

    const MainMenu& m = controls.menu;
    // An ampersand marks the letter Qt underlines as the menu mnemonic; several Spanish texts have
    // none, so those items get no Alt shortcut in Spanish.
    m.file->setTitle(pick("&File", "&Archivo"));
    m.calculate->setText(pick("&Calculate", "&Calcular"));
    m.print->setText(pick("&Print...", "&Imprimir..."));
    m.exit->setText(pick("&Exit", "&Salir"));
    m.openProject->setText(pick("&Open...", "&Abrir..."));
    m.saveProject->setText(pick("&Save", "&Guardar"));
    m.saveProjectAs->setText(pick("Save &as...", "Guardar como..."));
    m.options->setTitle(pick("&Options", "&Opciones"));
    m.decimalSeparator->setTitle(pick("&Decimal separator", "Separador decimal"));
    m.comma->setText(pick("[ , ] &Comma", "[ , ] Coma"));
    m.point->setText(pick("[ . ] &Point", "[ . ] Punto"));
    m.help->setTitle(pick("&Help", "Ay&uda"));
    m.manual->setText(
        pick("User's &Manual (PDF document)...", "&Manual del usuario (documento PDF)..."));
    m.about->setText(pick("&About...", "Acerca de..."));
    // The home page and other-program entries take their text and targets from the link settings;
    // the boolean is turned into the Language value that routine expects.
    ApplyHelpMenuLinks({m.homePage, m.otherPagesHeading, m.otherPages}, links,
                       english ? Language::English : Language::Spanish);

    // The three buttons below the panel take their captions directly; the table editor's button
    // lies inside the panel, so it is reached through the panel.
    controls.calculate.SetCaption(pick("Calculate", "Calcular"));
    controls.clear.SetCaption(pick("Clear", "Borrar"));
    controls.viewReport.SetCaption(pick("View report", "Ver informe"));
    InputPanel& panel = controls.panel;
    panel.EditTableButton().SetCaption(pick("Edit VLE table...", "Editar tabla..."));
    panel.Caption(PanelCaption::MoreVolatileTitle)
        ->setText(pick("Most volatile component", "Especie más volátil:"));
    panel.Caption(PanelCaption::LessVolatileTitle)
        ->setText(pick("Less volatile component", "Especie menos volátil:"));
    panel.Caption(PanelCaption::EquilibriumTitle)
        ->setText(pick("Vapor-liquid equilibrium:", "Equilibrio líquido-vapor:"));
    panel.VolatilityOption()->setText(pick("Relative volatility", "Volatilidad relativa"));
    panel.TableOption()->setText(pick("VLE Table", "Tabla"));
    panel.Caption(PanelCaption::AlphaTitle)
        ->setText(pick("Relative volatility", "Volatilidad relativa"));
    panel.Caption(PanelCaption::TableTitle)
        ->setText(pick("Vapor-liquid equilibrium", "Equilibrio líquido-vapor"));
    panel.Caption(PanelCaption::AlphaSymbol)->setText(pick("Alpha =", "Alfa ="));
    panel.Caption(PanelCaption::QTitle)
        ->setText(pick("Thermal state: Parameter q", "Estado térmico: Parámetro q"));
    panel.Caption(PanelCaption::FeedTitle)
        ->setText(pick("Mole fraction in feed", "Fracción molar alimentación"));
    panel.Caption(PanelCaption::DistillateTitle)
        ->setText(pick("Mole fraction in distillate", "Fracción molar destilado"));
    panel.Caption(PanelCaption::BottomsTitle)
        ->setText(pick("Mole fraction in bottoms", "Fracción molar fondos"));
    panel.Caption(PanelCaption::RefluxTitle)->setText(pick("Reflux ratio", "Relación de reflujo"));
    panel.Caption(PanelCaption::RminTitle)
        ->setText(pick("Minimum reflux ratio", "Relación de reflujo mínima"));
    panel.Caption(PanelCaption::EfficiencyTitle)
        ->setText(pick("Overall plate efficiency", "Eficiencia de plato global"));
    panel.Caption(PanelCaption::FeedPlateTitle)
        ->setText(pick("Number of the feed plate (from top)",
                       "Nº del plato alimentación (contando desde arriba)"));
    panel.Caption(PanelCaption::PlateCountTitle)
        ->setText(pick("Number of theoretical plates (with reboiler)",
                       "Nº de platos teóricos (contando el rehervidor)"));
    // The abbreviation differs by language, NTP against NPT, following each language's word order.
    panel.Caption(PanelCaption::PlateCountSymbol)->setText(pick("NTP =", "NPT ="));
    // The diagram markers get only tooltips here, each naming the composition or point the marker
    // stands for on the diagram.
    controls.diagram.MarkerLabel(Marker::Bottoms)
        ->setToolTip(pick("Mole fraction in bottoms", "Fracción molar en fondos"));
    controls.diagram.MarkerLabel(Marker::QPoint)
        ->setToolTip(pick("Point q: Intersection of q-line and the operating lines",
                          "Punto q: Intersección de la línea q con las rectas operativas"));
    controls.diagram.MarkerLabel(Marker::Distillate)
        ->setToolTip(pick("Mole fraction in distillate", "Fracción molar en destilado"));
    controls.diagram.MarkerLabel(Marker::Feed)
        ->setToolTip(pick("Mole fraction in feed", "Fracción molar en alimentación"));
}

}  // namespace zelkor
