/*
 * Runs one calculation on the input panel's texts and carries the outcome to the panel's result
 * boxes, the diagram's markers and error label, and one drawing target: the screen, a printer page
 * or the report picture. Run builds the settings from the shared program state, fills the kept
 * outcome through Calculate, then ApplyOutcome writes the boxes and markers and Draw paints.
 * Equilibrium report tables are built at a completed run. Plate tables are built only when Tables
 * or LastOutcome is called, through the pending flags that Run sets.
 */
#include "gui/mainwindow/CalculationRunner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include "core/PlotFrame.h"
#include "core/ReportTables.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

// Both ends count: 0 and 1 place a marker, while -0.1 or 1.2 place none.
bool InUnitRange(double v) { return v >= 0 && v <= 1; }

// Writes a label only when its text changes: no repaint, no allocation otherwise.
void SetLabelText(QLabel* label, const std::string& text) {
    const QString written = QString::fromStdString(text);
    if (label->text() != written) label->setText(written);
}

}  // namespace

CalculationRunner::CalculationRunner(const ProgramState& state, InputPanel& panel,
                                     DiagramView& diagram, const LookupTables& lookup)
    : state_(state), panel_(panel), diagram_(diagram), lookup_(lookup) {}

// Made once, square and white, on the first call; later calls return the same image with whatever
// the last report drawing left on it.
const QImage& CalculationRunner::ReportPicture() {
    if (reportPicture_.isNull()) {
        reportPicture_ = QImage(kReportPictureSize, kReportPictureSize, QImage::Format_RGB32);
        reportPicture_.fill(Qt::white);
    }
    return reportPicture_;
}

void CalculationRunner::SetAxisTitles(const QString& xTitle, const QString& yTitle) {
    xAxisTitle_ = xTitle;
    yAxisTitle_ = yTitle;
}

// Tables are not built during Calculate (buildReportTables is false); they are built here from the
// kept outcome.
void CalculationRunner::Run(DrawingTarget target, const PrinterPage* printer) {
    // The plate boxes and the error label are written once the run is over
    // (emptied when it fails), so a box whose text stays is not repainted.
    platesAtFullEfficiency_ = 0;

    CalculationSettings settings;
    settings.language = state_.language;
    settings.decimalSymbol = state_.decimalSymbol.toStdString();
    settings.tableMode = state_.tableMode;
    settings.lookup = &lookup_;
    settings.buildReportTables = false;
    Calculate(panel_.CalculationTexts(), settings, outcome_);
    if (outcome_.progress == CalculationProgress::Completed) KeepReportTables(settings);
    // Set after every run, also a failed one; LastOutcome then copies Tables(), which still holds
    // the plate tables of the last completed run, because only a completed run sets
    // plateTablesPending_.
    outcomeTablesPending_ = true;

    // A Printer target without a page counts as neither screen nor printing, so ApplyOutcome still
    // shows the marker labels.
    const bool printing = target == DrawingTarget::Printer && printer != nullptr;
    ApplyOutcome(target == DrawingTarget::Screen, printing);
    Draw(target, printer);
}

void CalculationRunner::ApplyOutcome(bool onScreen, bool printing) {
    const PlotFrame frame = diagram_.Frame();
    // With InputsUnread the boxes gave no xB, zF or xD, so no marker moves.
    if (onScreen && outcome_.progress != CalculationProgress::InputsUnread) {
        // The markers follow the boxes even when a check then fails.
        const std::pair<Marker, double> diagonalPoints[] = {{Marker::Bottoms, outcome_.xB},
                                                            {Marker::Feed, outcome_.zF},
                                                            {Marker::Distillate, outcome_.xD}};
        for (const auto& [marker, value] : diagonalPoints) {
            if (InUnitRange(value))
                diagram_.CentreMarkerOn(marker, frame.ToTargetX(value), frame.ToTargetY(value));
        }
    }
    // An outcome without a slope leaves the last known one in place.
    if (outcome_.minimumRefluxSlope) minimumRefluxSlope_ = *outcome_.minimumRefluxSlope;

    // Any failure empties the two plate boxes; platesAtFullEfficiency_ stays at the 0 that Run
    // set.
    if (outcome_.progress != CalculationProgress::Completed) {
        panel_.Box(InputBox::PlateCount)->setText(QString());
        panel_.Box(InputBox::FeedPlate)->setText(QString());
        SetLabelText(diagram_.ErrorLabel(), outcome_.message);
        return;
    }
    SetLabelText(diagram_.ErrorLabel(), std::string());
    diagram_.ErrorLabel()->hide();
    platesAtFullEfficiency_ = outcome_.platesAtFullEfficiency;
    const ResultTexts& results = outcome_.texts;
    // Rmin first: its change handling moves the R knob to the new minimum.
    const std::pair<InputBox, const std::string*> writes[] = {
        {InputBox::Rmin, &results.rmin},
        {InputBox::QLine, &results.qLineEquation},
        {InputBox::EnrichingLine, &results.enrichingLineEquation},
        {InputBox::ExhaustingLine, &results.exhaustingLineEquation},
        {InputBox::QPoint, &results.qPoint},
        {InputBox::Pinch, &results.pinchPoint},
        {InputBox::FeedPlate, &results.feedPlate},
        {InputBox::PlateCount, &results.plateCount},
    };
    for (const auto& [box, text] : writes) panel_.Box(box)->setText(QString::fromStdString(*text));
    if (onScreen)
        diagram_.CentreMarkerOn(Marker::QPoint, frame.ToTargetX(outcome_.xq),
                                frame.ToTargetY(outcome_.yq));
    // When printing, the marker labels keep their visibility.
    if (!printing) {
        for (Marker marker : kAllMarkers) diagram_.MarkerLabel(marker)->show();
    }
}

void CalculationRunner::KeepReportTables(const CalculationSettings& settings) {
    tablesSource_.stepX = outcome_.stepX;
    tablesSource_.stepY = outcome_.stepY;
    tablesSource_.lastPointIndex = outcome_.lastPointIndex;
    tablesSymbol_ = settings.decimalSymbol;
    plateTablesPending_ = true;
    // The equilibrium tables are skipped only outside table mode with the same alpha and decimal
    // symbol. Two runs at alpha 2.5 with "." build them once, and switching to "," builds them
    // again. In table mode equilibriumTablesBuilt_ stays false, so every completed run rebuilds
    // them.
    const EquilibriumModel model = EquilibriumModelFor(settings, outcome_.alpha);
    // The lookup tables can change under the same alpha, so table mode
    // builds the equilibrium tables at every successful run.
    const bool table = model.IsTableMode();
    if (!table && equilibriumTablesBuilt_ && equilibriumAlpha_ == outcome_.alpha &&
        equilibriumSymbol_ == settings.decimalSymbol)
        return;
    BuildEquilibriumTables(model, settings.decimalSymbol, reportTables_);
    equilibriumTablesBuilt_ = !table;
    equilibriumAlpha_ = outcome_.alpha;
    equilibriumSymbol_ = settings.decimalSymbol;
}

// The outcome's tables are refreshed at most once per run, on the first call after it.
const CalculationOutcome& CalculationRunner::LastOutcome() {
    if (outcomeTablesPending_) {
        outcome_.tables = Tables();
        outcomeTablesPending_ = false;
    }
    return outcome_;
}

// The plate tables come from the steps and last point index kept at the last completed run and are
// built once per such run.
const ReportTables& CalculationRunner::Tables() {
    if (plateTablesPending_) {
        BuildPlateTables(tablesSource_, tablesSymbol_, reportTables_);
        plateTablesPending_ = false;
    }
    return reportTables_;
}

void CalculationRunner::Draw(DrawingTarget target, const PrinterPage* printer) {
    DiagramTexts texts;
    texts.language = state_.language;
    texts.decimalSymbol = state_.decimalSymbol;
    texts.xAxisTitle = xAxisTitle_;
    texts.yAxisTitle = yAxisTitle_;

    switch (target) {
        case DrawingTarget::Screen:
            diagram_.Draw(outcome_, texts);
            return;
        case DrawingTarget::Printer: {
            // Without a painter nothing is drawn, but the outcome has already been applied.
            if (printer == nullptr || printer->painter == nullptr) return;
            DiagramTarget page;
            page.kind = DrawingTarget::Printer;
            page.blackAndWhite = state_.print.blackAndWhite;
            page.printerPixelsPerMillimetre = printer->pixelsPerMillimetre;
            DrawDiagram(*printer->painter, page, outcome_, texts);
            return;
        }
        case DrawingTarget::ReportPicture: {
            // The picture takes its colours from the application palette's text and base colours,
            // and only this target passes reportCaches_ to DrawDiagram.
            ReportPicture();  // makes the picture when none was made yet
            const QPalette palette = QGuiApplication::palette();
            DiagramTarget picture;
            picture.kind = DrawingTarget::ReportPicture;
            picture.outerWidth = reportPicture_.width();
            picture.outerHeight = reportPicture_.height();
            picture.foreground = palette.color(QPalette::Text);
            picture.background = palette.color(QPalette::Base);
            QPainter painter(&reportPicture_);
            DrawDiagram(painter, picture, outcome_, texts, reportCaches_);
            return;
        }
    }
}

}  // namespace zelkor
