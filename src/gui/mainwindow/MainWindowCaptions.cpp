#include "gui/mainwindow/MainWindowCaptions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "gui/help/HelpActions.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/state/ProgramState.h"
#include "gui/widgets/PictureButton.h"

namespace zelkor {

void ApplyCaptions(MainWindow& window, bool english) {
    const auto pick = [english](const char* englishText, const char* spanishText) {
        return QString::fromUtf8(english ? englishText : spanishText);
    };

    window.setWindowTitle(
        QStringLiteral("TolmiraSoftware - ") +
        pick("Number of theoretical plates for distillation columns of binary "
             "mixtures using McCabe-Thiele method",
             "Número de platos teóricos para columnas de destilación fraccionada de "
             "mezclas binarias por el método McCabe-Thiele"));

    const MainMenu& m = window.Menu();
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
    ApplyHelpMenuLinks({m.homePage, m.otherPrograms, {m.solkan, m.tambor, m.runel, m.urdo}},
                       window.State().links, english ? Language::English : Language::Spanish);

    window.Button(PanelButton::Calculate).SetCaption(pick("Calculate", "Calcular"));
    window.Button(PanelButton::Clear).SetCaption(pick("Clear", "Borrar"));
    window.Button(PanelButton::ViewReport).SetCaption(pick("View report", "Ver informe"));
    window.Button(PanelButton::EditTable).SetCaption(pick("Edit VLE table...", "Editar tabla..."));
    window.Caption(PanelCaption::MoreVolatileTitle)
        ->setText(pick("Most volatile component", "Especie más volátil:"));
    window.Caption(PanelCaption::LessVolatileTitle)
        ->setText(pick("Less volatile component", "Especie menos volátil:"));
    window.Caption(PanelCaption::EquilibriumTitle)
        ->setText(pick("Vapor-liquid equilibrium:", "Equilibrio líquido-vapor:"));
    window.Panel()->VolatilityOption()->setText(
        pick("Relative volatility", "Volatilidad relativa"));
    window.Panel()->TableOption()->setText(pick("VLE Table", "Tabla"));
    window.Caption(PanelCaption::AlphaTitle)
        ->setText(pick("Relative volatility", "Volatilidad relativa"));
    window.Caption(PanelCaption::TableTitle)
        ->setText(pick("Vapor-liquid equilibrium", "Equilibrio líquido-vapor"));
    window.Caption(PanelCaption::AlphaSymbol)->setText(pick("Alpha =", "Alfa ="));
    window.Caption(PanelCaption::QTitle)
        ->setText(pick("Thermal state: Parameter q", "Estado térmico: Parámetro q"));
    window.Caption(PanelCaption::FeedTitle)
        ->setText(pick("Mole fraction in feed", "Fracción molar alimentación"));
    window.Caption(PanelCaption::DistillateTitle)
        ->setText(pick("Mole fraction in distillate", "Fracción molar destilado"));
    window.Caption(PanelCaption::BottomsTitle)
        ->setText(pick("Mole fraction in bottoms", "Fracción molar fondos"));
    window.Caption(PanelCaption::RefluxTitle)->setText(pick("Reflux ratio", "Relación de reflujo"));
    window.Caption(PanelCaption::RminTitle)
        ->setText(pick("Minimum reflux ratio", "Relación de reflujo mínima"));
    window.Caption(PanelCaption::EfficiencyTitle)
        ->setText(pick("Overall plate efficiency", "Eficiencia de plato global"));
    window.Caption(PanelCaption::FeedPlateTitle)
        ->setText(pick("Number of the feed plate (from top)",
                       "Nº del plato alimentación (contando desde arriba)"));
    window.Caption(PanelCaption::PlateCountTitle)
        ->setText(pick("Number of theoretical plates (with reboiler)",
                       "Nº de platos teóricos (contando el rehervidor)"));
    window.Caption(PanelCaption::PlateCountSymbol)->setText(pick("NTP =", "NPT ="));
    window.MarkerLabel(Marker::Bottoms)
        ->setToolTip(pick("Mole fraction in bottoms", "Fracción molar en fondos"));
    window.MarkerLabel(Marker::QPoint)
        ->setToolTip(pick("Point q: Intersection of q-line and the operating lines",
                          "Punto q: Intersección de la línea q con las rectas operativas"));
    window.MarkerLabel(Marker::Distillate)
        ->setToolTip(pick("Mole fraction in distillate", "Fracción molar en destilado"));
    window.MarkerLabel(Marker::Feed)
        ->setToolTip(pick("Mole fraction in feed", "Fracción molar en alimentación"));
}

}  // namespace zelkor
