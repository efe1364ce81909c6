// The main window's side of the calculation: reading the input boxes into
// the core, applying its outcome (error label, result boxes, markers, kept
// results) and drawing the diagram on the chosen target; the change handling
// of the boxes and clearing the form.
#include <QLabel>
#include <QPainter>

#include "gui/diagram/DiagramRenderer.h"
#include "gui/diagram/DiagramView.h"
#include "core/PlotFrame.h"
#include "gui/widgets/TextBox.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

// The seven input boxes as the core reads them.
CalculationInputs InputTexts(const FormMain& form) {
    // Box 15 holds the efficiency, not box 7, because boxes 7 to 14 receive the results that
    // Recalculate writes.
    CalculationInputs inputs;
    inputs.alpha = form.Text(1)->text().toStdString();
    inputs.q = form.Text(2)->text().toStdString();
    inputs.feed = form.Text(3)->text().toStdString();
    inputs.distillate = form.Text(4)->text().toStdString();
    inputs.bottoms = form.Text(5)->text().toStdString();
    inputs.reflux = form.Text(6)->text().toStdString();
    inputs.efficiency = form.Text(15)->text().toStdString();
    return inputs;
}

// `text` without the blanks at either end (tabs and other spaces stay).
QString TrimBlanks(const QString& text) {
    // The two indices close in from both ends. For "  ab " first becomes 2 and last becomes 4,
    // which gives "ab". A text made only of spaces makes them meet, which gives an empty result.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// Both ends are inside the range, so a marker can sit on the diagram's corners at 0 and 1.
bool InUnitRange(double v) { return v >= 0 && v <= 1; }

}  // namespace

// The steps run in order: clear the old results, run the core into outcome_, place the markers,
// copy the results into the boxes, then draw. The drawing comes last because DrawOn reads the
// outcome_ just stored.
void FormMain::Recalculate(DiagramPicture pic, const PrinterPage* printer) {
    // Boxes 14 and 13 (plate count and feed plate) are emptied before the core runs, so a failed
    // run shows no stale counts. nptE1_ goes to zero for the same reason.
    Text(14)->setText(QString());
    Text(13)->setText(QString());
    LblERROR()->setText(QString());
    nptE1_ = 0;

    CalculationSettings settings;
    settings.language = state_.language;
    settings.decimalSymbol = state_.decimalSymbol.toStdString();
    settings.tableMode = state_.tableMode;
    settings.lookup = &lookupTables_;
    // outcome_ is a member that lives between calls. DrawOn, the marker code and later redraws all
    // read this same outcome.
    zelkor::Calculate(InputTexts(*this), settings, outcome_);

    // Printing leaves the screen as it is; the report picture has circles
    // instead of markers.
    const bool onScreen = printer == nullptr && pic == DiagramPicture::Picture1;
    // The frame is built from Picture1's size. Here it only converts the marker fractions to
    // screen positions.
    const PlotFrame frame(picture1_->width(), picture1_->height());
    // InputsUnread means the core got no usable values, so there are no positions to place the
    // markers at.
    if (onScreen && outcome_.progress != CalculationProgress::InputsUnread) {
        // The markers follow the boxes even when a check then fails.
        const std::pair<int, double> diagonalPoints[] = {
            {0, outcome_.xB}, {3, outcome_.zF}, {2, outcome_.xD}};
        for (const auto& [marker, value] : diagonalPoints) {
            // A value outside 0 to 1 would fall off the diagonal, so that marker stays where it
            // was.
            if (InUnitRange(value))
                picture1_->CentreMarkerOn(marker, frame.ToScreenX(value), frame.ToScreenY(value));
        }
    }
    // The slope is copied only when the core gives one. Otherwise pendienteRmin_ keeps its earlier
    // value.
    if (outcome_.minimumRefluxSlope) pendienteRmin_ = *outcome_.minimumRefluxSlope;

    if (outcome_.progress == CalculationProgress::Completed) {
        LblERROR()->hide();
        nptE1_ = outcome_.platesAtFullEfficiency;
        const ResultTexts& results = outcome_.texts;
        // Rmin first: its change handling moves the R knob to the new minimum.
        const std::string* texts[] = {&results.rmin,  &results.qLineEquation,  &results.enrichingLineEquation,
                                      &results.exhaustingLineEquation, &results.qPoint, &results.pinchPoint,
                                      &results.feedPlate, &results.plateCount};
        // Box 7 receives texts[0] (rmin) and so on up to box 14, which receives texts[7]
        // (plateCount). The array must keep this order.
        for (int number = 7; number <= 14; ++number)
            Text(number)->setText(QString::fromStdString(*texts[number - 7]));
        // The q-point comes from a completed run only, so marker 1 moves only in this branch.
        if (onScreen)
            picture1_->CentreMarkerOn(1, frame.ToScreenX(outcome_.xq),
                                      frame.ToScreenY(outcome_.yq));
        // The markers are shown for the screen and for the report picture, but not when printing.
        if (printer == nullptr) {
            for (int marker = 0; marker < DiagramView::kMarkerCount; ++marker)
                Label2(marker)->show();
        }
        // The reports read this copy, so a failed run leaves the tables of the last completed run
        // in place.
        reportTables_ = outcome_.tables;
    } else {
        // Only boxes 13 and 14 were cleared at the top, so boxes 7 to 12 keep their texts from the
        // last completed run.
        LblERROR()->setText(QString::fromStdString(outcome_.message));
    }

    // The diagram is drawn on failure too, from whatever the outcome holds.
    DrawOn(pic, printer);
}

// There are three targets: a printer page, Picture1's backing image, or picture4_ for the report.
void FormMain::DrawOn(DiagramPicture pic, const PrinterPage* printer) {
    DiagramTexts texts;
    texts.language = state_.language;
    texts.decimalSymbol = state_.decimalSymbol;
    texts.TituloEjeX = tituloEjeX_;
    texts.TituloEjeY = tituloEjeY_;

    DiagramTarget target;
    // A printer target gets no outer size. The printer's pixels per millimetre and the
    // black-and-white choice set its scale and colours instead.
    if (printer != nullptr) {
        target.kind = DiagramTargetKind::Printer;
        target.blackAndWhite = state_.print.blackAndWhite;
        target.printerPixelsPerMillimetre = printer->pixelsPerMillimetre;
        DrawDiagram(*printer->painter, target, outcome_, texts);
        return;
    }
    if (pic == DiagramPicture::Picture1) {
        target.kind = DiagramTargetKind::Screen;
        target.outerWidth = picture1_->width();
        target.outerHeight = picture1_->height();
        {
            QPainter painter(&picture1_->BackingImage());
            DrawDiagram(painter, target, outcome_, texts);
        }
        picture1_->RefreshPicture();
        return;
    }
    // Any picture other than Picture1 is drawn into picture4_.
    target.kind = DiagramTargetKind::ReportPicture;
    target.outerWidth = picture4_.width();
    target.outerHeight = picture4_.height();
    QPainter painter(&picture4_);
    DrawDiagram(painter, target, outcome_, texts);
}

QString FormMain::LineEquationText(double m, double n) const {
    return QString::fromStdString(zelkor::LineEquationText(m, n, state_.decimalSymbol.toStdString()));
}

void FormMain::PlaceKnobs() {
    modificado_ = true;
    const KnobPlacement placement = zelkor::PlaceKnobs(
        InputTexts(*this), Text(7)->text().toStdString(), state_.language);
    // When no placer is installed, the knobs go straight to their rounded positions.
    if (knobPlacer_)
        knobPlacer_(placement);
    else
        PlaceKnobsToNearestPixel(placement);
    // The thermal-state caption changes only when the core supplies one.
    if (placement.thermalState)
        Label1(15)->setText(QString::fromStdString(*placement.thermalState));
}

void FormMain::PlaceKnobsToNearestPixel(const KnobPlacement& placement) {
    for (int i = 0; i < kSliderCount; ++i) {
        // A slider with an empty entry stays where it is. Each knob moves only horizontally.
        if (const std::optional<float> left = placement.knobLeft[i])
            Image2(i)->move(static_cast<int>(std::lround(*left)), Image2(i)->y());
    }
}

void FormMain::Borrar() {
    state_.loadingData = true;
    // This empties every numbered box from 1 to 15. The component names in boxes 16 and 17 stay.
    for (int number = 1; number <= 15; ++number) Text(number)->setText(QString());
    picture1_->ClearPicture();
    for (int marker = 0; marker < DiagramView::kMarkerCount; ++marker) Label2(marker)->hide();
    LblCOOR()->hide();
    state_.loadingData = false;
    // This is set last, so the cleared form does not count as modified even if the box writes
    // above marked it.
    modificado_ = false;
}

void FormMain::Text16_Change() {
    // The leading space joins the name to the word before it. For "benzene" the X title becomes
    // "X: Mole fraction of benzene in liquid phase". A blank name leaves just " ", which the
    // branches replace with a default phrase.
    QString name = QStringLiteral(" ") + TrimBlanks(Text(16)->text());
    // Any language other than these two leaves the axis titles as they were, but still
    // recalculates.
    if (state_.language == Language::Spanish) {
        // "de" + "l componente" reads "del componente más volátil".
        if (name == QLatin1String(" ")) name = QString::fromUtf8("l componente más volátil");
        tituloEjeX_ =
            QString::fromUtf8("X: Fracción molar de") + name + QString::fromUtf8(" en el líquido");
        tituloEjeY_ =
            QString::fromUtf8("Y: Fracción molar de") + name + QStringLiteral(" en el vapor");
    } else if (state_.language == Language::English) {
        if (name == QLatin1String(" ")) name = QStringLiteral(" most volatile component");
        tituloEjeX_ =
            QStringLiteral("X: Mole fraction of") + name + QStringLiteral(" in liquid phase");
        tituloEjeY_ =
            QStringLiteral("Y: Mole fraction of") + name + QStringLiteral(" in vapor phase");
    }
    Recalculate(DiagramPicture::Picture1);
    // This is set after the recalculation, so the name change itself counts as a modification.
    modificado_ = true;
}

void FormMain::Text17_GotFocus() { modificado_ = true; }

}  // namespace zelkor
