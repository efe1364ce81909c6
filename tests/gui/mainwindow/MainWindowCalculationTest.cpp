// The main window's calculation: applying the outcome to the boxes, the
// markers and the pictures; the input boxes, the picture buttons, clearing
// and the error label's timer.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "core/PlotFrame.h"
#include "core/TableAcceptance.h"
#include "core/VleModel.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"
#include "support/TableRows.h"
#include "support/TimerEvents.h"

namespace zelkor::testing {
namespace {

using MainWindowCalculation = MainWindowFixture;

// Sends the press and then the release through sendEvent, so both are handled before the call
// returns. Both events carry the same text, so a handler that reads either one sees the character.
void SendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Types `text` key by key, as the keyboard would.
void Type(QWidget* widget, const QString& text) {
    // Digits map to Key_0 plus their value, so '7' becomes Key_7. Letters map by their upper-case
    // offset from Key_A, so 'h' becomes Key_A + 7. Any other character is sent as Key_unknown but
    // still carries its text, which is what the box inserts.
    for (const QChar c : text) {
        int key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key_0 + c.digitValue();
        else if (c == QLatin1Char(','))
            key = Qt::Key_Comma;
        else if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c.isLetter())
            key = Qt::Key_A + (c.toUpper().unicode() - 'A');
        SendKey(widget, key, QString(c));
    }
}

// Return carries a carriage-return text, as a real Enter key press does.
void PressEnter(QWidget* widget) { SendKey(widget, Qt::Key_Return, QStringLiteral("\r")); }

// A press holds the button it reports, but a release holds no button, because the button has just
// been let go. (20, 10) is a point inside the widget; mapToGlobal gives the matching screen
// position.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
    const QPointF inside(20, 10);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, inside, widget->mapToGlobal(inside), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Marker labels are placed by their top-left corner. Adding half of kMarkerSize to each coordinate
// gives the centre, which is what the tests compare with the frame's mapped point.
QPointF MarkerCentre(const MainWindow& window, Marker marker) {
    return {window.Diagram()->MarkerLeft(marker) + DiagramView::kMarkerSize / 2.0,
            window.Diagram()->MarkerTop(marker) + DiagramView::kMarkerSize / 2.0};
}

// Counts the pixels whose colour differs exactly from the background. The tests use this count as
// a rough measure that something was drawn.
int DrawnPixels(const QImage& image, QRgb background) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    return drawn;
}

// The tables of a run built as the core builds them in one go; in table
// mode over the window's lookup tables.
ReportTables TablesBuiltAtOnce(MainWindow& window, const char* symbol, bool tableMode = false) {
    // Builds fresh settings over the panel's current texts and the window's lookup tables, so the
    // result reflects only what the boxes say now. None of the runner's kept tables are involved.
    CalculationSettings settings;
    settings.language = Language::English;
    settings.decimalSymbol = symbol;
    settings.tableMode = tableMode;
    settings.lookup = &window.Lookup();
    CalculationOutcome outcome;
    Calculate(window.Panel()->CalculationTexts(), settings, outcome);
    return outcome.tables;
}

// Compares both the plain-text and the markup form of each table, since the printout and the
// report read different forms.
void ExpectSameTables(const ReportTables& actual, const ReportTables& expected) {
    EXPECT_EQ(actual.plateTableText, expected.plateTableText);
    EXPECT_EQ(actual.plateTableMarkup, expected.plateTableMarkup);
    EXPECT_EQ(actual.equilibriumTableText, expected.equilibriumTableText);
    EXPECT_EQ(actual.equilibriumTableMarkup, expected.equilibriumTableMarkup);
}

TEST_F(MainWindowCalculation, ReportTablesBuiltWhenAskedMatchTheLastSuccessfulRun) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::Reflux)->setText(QStringLiteral("2.5"));
    window.Recalculate();
    window.Box(InputBox::Reflux)->setText(QStringLiteral("4"));
    window.Recalculate();
    const ReportTables expected = TablesBuiltAtOnce(window, ".");
    // The tables must not be empty, or matching them would prove nothing.
    ASSERT_FALSE(expected.plateTableText.empty());
    // A failed run keeps the tables of the last successful one.
    window.Box(InputBox::Efficiency)->setText(QStringLiteral("0"));
    window.Recalculate();
    ExpectSameTables(window.Calculation().Tables(), expected);
    ExpectSameTables(window.Calculation().LastOutcome().tables, expected);
    // A new alpha and the comma rebuild them.
    window.Box(InputBox::Efficiency)->setText(QStringLiteral("1"));
    window.Box(InputBox::Alpha)->setText(QStringLiteral("3"));
    window.ChooseComma();
    window.Recalculate();
    ExpectSameTables(window.Calculation().Tables(), TablesBuiltAtOnce(window, ","));
}

// The runner keeps the equilibrium tables from run to run while alpha and the
// decimal symbol stay; a change of either one alone, or of the equilibrium
// mode, must reach the tables that the report (the last outcome's) and the
// printout (Tables()) read.
TEST_F(MainWindowCalculation, EquilibriumTablesFollowEachChangeOfAlphaSymbolOrMode) {
    MainWindow& window = StartProgram();
    // An accepted table for the table option.
    const TableAcceptance accepted = AcceptTable(
        TableOf({{0.1, 0.25}, {0.3, 0.55}, {0.6, 0.8}, {0.9, 0.96}}), Language::English);
    ASSERT_EQ(accepted.outcome, AcceptanceOutcome::Accepted);
    // The table goes into the state and into the window's lookup tables, which is where
    // TablesBuiltAtOnce reads them.
    State().vleTable = accepted.table;
    BuildLookupTables(State().vleTable, window.Lookup());
    // One change to apply, and the symbol and mode that the tables should reflect once the change
    // is made.
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* symbol;  // of the tables after the change
        bool tableMode;
    };
    // Each step acts on the state the previous steps left. TableMode comes after PointAgain, so
    // its tables use the point; VolatilityAgain turns table mode back off.
    const Step steps[] = {
        {"StartUp", [] {}, ".", false},
        {"NewAlpha", [&] { window.Box(InputBox::Alpha)->setText(QStringLiteral("3")); }, ".",
         false},
        {"Comma", [&] { window.ChooseComma(); }, ",", false},
        {"PointAgain", [&] { window.ChoosePoint(); }, ".", false},
        {"TableMode", [&] { window.Panel()->TableOption()->setChecked(true); }, ".", true},
        {"VolatilityAgain", [&] { window.Panel()->VolatilityOption()->setChecked(true); }, ".",
         false},
    };
    // Starts empty, so the first step is compared against empty text.
    ReportTables previous;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Checks that the option reached the state before the run, so a later mismatch points at
        // the tables rather than at the mode switch.
        ASSERT_EQ(State().tableMode, step.tableMode);
        window.Recalculate();
        ASSERT_EQ(window.Calculation().LastOutcome().progress, CalculationProgress::Completed);
        const ReportTables expected = TablesBuiltAtOnce(window, step.symbol, step.tableMode);
        // Every step changes what the tables say.
        EXPECT_NE(expected.equilibriumTableText, previous.equilibriumTableText);
        ExpectSameTables(window.Calculation().Tables(), expected);
        ExpectSameTables(window.Calculation().LastOutcome().tables, expected);
        previous = expected;
    }
}

TEST_F(MainWindowCalculation, SuccessWritesTheResultsAndPutsTheMarkersOnTheirPoints) {
    MainWindow& window = StartProgram();
    window.Recalculate();

    // The start-up inputs give these texts. They are listed in the order of the results array, and
    // the index is printed on a mismatch.
    const char* expected[] = {"1.7882",
                              "y = -x + 0.92",
                              "y = 0.75x + 0.2125",
                              "y = 1.4756x - 0.080854",
                              "xq = 0.40429;   yq = 0.51571",
                              "xm = 0.37478;   ym = 0.54522",
                              "4.35",
                              "7.55"};
    const InputBox results[] = {
        InputBox::Rmin,   InputBox::QLine, InputBox::EnrichingLine, InputBox::ExhaustingLine,
        InputBox::QPoint, InputBox::Pinch, InputBox::FeedPlate,     InputBox::PlateCount};
    for (std::size_t i = 0; i < std::size(results); ++i)
        EXPECT_EQ(window.Box(results[i])->text().toStdString(), expected[i]) << i;
    // 7.547 rounds to the "7.55" shown in the plate-count box.
    EXPECT_NEAR(window.Calculation().PlatesAtFullEfficiency(), 7.547, 0.001);
    // Checked to 1e-10 because the value is kept unrounded, unlike the four-figure Rmin text.
    EXPECT_NEAR(window.Calculation().MinimumRefluxSlope(), 0.6413420726, 1e-10);
    EXPECT_FALSE(window.Calculation().Tables().plateTableText.empty());

    // The frame maps mole fractions to diagram pixels. Bottoms, distillate and feed lie on the
    // diagonal at their own fraction; the q point lies at the outcome's xq and yq.
    const PlotFrame frame = window.Diagram()->Frame();
    const CalculationOutcome& outcome = window.Calculation().LastOutcome();
    const struct {
        Marker marker;
        double x, y;
    } points[] = {{Marker::Bottoms, 0.17, 0.17},
                  {Marker::QPoint, outcome.xq, outcome.yq},
                  {Marker::Distillate, 0.85, 0.85},
                  {Marker::Feed, 0.46, 0.46}};
    for (const auto& point : points) {
        const QPointF centre = MarkerCentre(window, point.marker);
        EXPECT_NEAR(centre.x(), frame.ToTargetX(point.x), 1e-9) << IndexOf(point.marker);
        EXPECT_NEAR(centre.y(), frame.ToTargetY(point.y), 1e-9) << IndexOf(point.marker);
        EXPECT_TRUE(window.MarkerLabel(point.marker)->isVisible()) << IndexOf(point.marker);
        EXPECT_EQ(window.MarkerLabel(point.marker)->size(), QSize(12, 12));
    }
}

TEST_F(MainWindowCalculation, FailedValidationMovesOnlyTheInRangeMarkersAndShowsNone) {
    MainWindow& window = StartProgram();
    // The start-up places are recorded after Clear, so any later move must come from the run.
    window.Clear();  // hides the markers, which keep their start-up places
    const QPointF feedBefore = MarkerCentre(window, Marker::Feed);
    const QPointF qPointBefore = MarkerCentre(window, Marker::QPoint);
    // Only the feed fraction, 1.2, is out of range; the others are valid.
    const std::pair<InputBox, const char*> inputs[] = {
        {InputBox::Alpha, "2"},        {InputBox::Q, "0.5"},       {InputBox::Feed, "1.2"},
        {InputBox::Distillate, "0.9"}, {InputBox::Bottoms, "0.2"}, {InputBox::Reflux, "3"},
        {InputBox::Efficiency, "1"}};
    for (const auto& [box, text] : inputs) window.Box(box)->setText(text);

    window.Recalculate();

    EXPECT_EQ(window.ErrorLabel()->text(), "ERROR: Mole fraction in feed is out of range");
    const PlotFrame frame = window.Diagram()->Frame();
    // Bottoms and distillate are valid, so they still move to their new fractions. Feed fails
    // validation, and the q point has no outcome to move to, so both stay where they were.
    EXPECT_EQ(MarkerCentre(window, Marker::Bottoms),
              QPointF(frame.ToTargetX(0.2), frame.ToTargetY(0.2)));
    EXPECT_EQ(MarkerCentre(window, Marker::Distillate),
              QPointF(frame.ToTargetX(0.9), frame.ToTargetY(0.9)));
    EXPECT_EQ(MarkerCentre(window, Marker::Feed), feedBefore);
    EXPECT_EQ(MarkerCentre(window, Marker::QPoint), qPointBefore);
    for (Marker marker : kAllMarkers) EXPECT_FALSE(window.MarkerLabel(marker)->isVisible());
    EXPECT_TRUE(window.Box(InputBox::Rmin)->text().isEmpty());
    EXPECT_TRUE(window.Box(InputBox::FeedPlate)->text().isEmpty());
    EXPECT_TRUE(window.Box(InputBox::PlateCount)->text().isEmpty());
    // Zero means no plate count survives the failed run.
    EXPECT_EQ(window.Calculation().PlatesAtFullEfficiency(), 0);
}

TEST_F(MainWindowCalculation, FailedRunKeepsTheLastRminAndEmptiesThePlates) {
    MainWindow& window = StartProgram();
    // A reflux of 1 lies below the 1.7882 that the Rmin box keeps, and the run stops with the
    // range error.
    window.Box(InputBox::Reflux)->setText("1");
    window.Recalculate();
    EXPECT_EQ(window.ErrorLabel()->text(), "ERROR: Reflux ratio is out of range");
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1.7882");
    EXPECT_TRUE(window.Box(InputBox::FeedPlate)->text().isEmpty());
    EXPECT_TRUE(window.Box(InputBox::PlateCount)->text().isEmpty());
    // Unlike a validation failure, this failure leaves the markers shown.
    for (Marker marker : kAllMarkers) EXPECT_TRUE(window.MarkerLabel(marker)->isVisible());
}

TEST_F(MainWindowCalculation, ErrorLabelFollowsItsCaptionOnTheTimersTick) {
    MainWindow& window = StartProgram();
    // The timer runs from start-up with a 100 ms interval.
    EXPECT_TRUE(window.ErrorLabelTimer()->isActive());
    EXPECT_EQ(window.ErrorLabelTimer()->interval(), 100);

    window.Box(InputBox::Feed)->setText("1.2");
    window.Recalculate();
    // Recalculate only sets the label's text; its visibility changes only in UpdateErrorLabel.
    EXPECT_FALSE(window.ErrorLabel()->isVisible());  // nothing shows it before the tick
    window.UpdateErrorLabel();
    EXPECT_TRUE(window.ErrorLabel()->isVisible());

    // An empty text hides the label on the next update.
    window.ErrorLabel()->setText(QString());
    window.UpdateErrorLabel();
    EXPECT_FALSE(window.ErrorLabel()->isVisible());

    // The running timer's tick does the same.
    window.ErrorLabel()->setText("ERROR: shown by the timer");
    // FireTimeout emits the timeout at once instead of waiting for the interval. The timer is
    // expected to stay active after each tick.
    FireTimeout(*window.ErrorLabelTimer());
    EXPECT_TRUE(window.ErrorLabel()->isVisible());
    window.ErrorLabel()->setText(QString());
    FireTimeout(*window.ErrorLabelTimer());
    EXPECT_FALSE(window.ErrorLabel()->isVisible());
    EXPECT_TRUE(window.ErrorLabelTimer()->isActive());
}

TEST_F(MainWindowCalculation, PrintingDrawsOnThePageAndLeavesTheScreenAsItWas) {
    MainWindow& window = StartProgram();
    const QImage screenBefore = window.Diagram()->Image().copy();
    const QPointF markerBefore = MarkerCentre(window, Marker::QPoint);
    // The reflux changes without a screen run, so the screen picture could only change through the
    // print run.
    window.Box(InputBox::Reflux)->setText("4");

    // 840 by 1100 pixels at 4 pixels per millimetre gives 210 by 275 millimetres of drawing space.
    QImage page(840, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own scope, so painting has ended before the page is inspected.
        QPainter painter(&page);
        painter.scale(4, 4);  // millimetres on a 4-pixel-per-millimetre page
        PrinterPage printer{&painter, 4.0};
        window.Recalculate(DrawingTarget::Printer, &printer);
    }
    // More than 5000 changed pixels means the diagram reached the page and not just a stray mark.
    EXPECT_GT(DrawnPixels(page, qRgb(255, 255, 255)), 5000);
    // The screen image and the marker must match their copies from before the run, so printing
    // touches neither.
    EXPECT_EQ(window.Diagram()->Image(), screenBefore);
    EXPECT_EQ(MarkerCentre(window, Marker::QPoint), markerBefore);
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1.7882");  // the run itself still happens
}

TEST_F(MainWindowCalculation, ReportPictureRunDrawsOnTheHiddenPictureOnly) {
    MainWindow& window = StartProgram();
    const QImage screenBefore = window.Diagram()->Image().copy();
    // The hidden picture starts blank, so any drawn pixels found later come from this run.
    ASSERT_EQ(DrawnPixels(window.Calculation().ReportPicture(), qRgb(255, 255, 255)), 0);
    window.Recalculate(DrawingTarget::ReportPicture);
    EXPECT_GT(DrawnPixels(window.Calculation().ReportPicture(), qRgb(255, 255, 255)), 5000);
    EXPECT_EQ(window.Diagram()->Image(), screenBefore);
}

TEST_F(MainWindowCalculation, EnterCalculatesInTheSevenInputBoxesOnly) {
    MainWindow& window = StartProgram();
    const struct {
        InputBox box;
        bool calculates;
    } rows[] = {{InputBox::Alpha, true},
                {InputBox::Q, true},
                {InputBox::Feed, true},
                {InputBox::Distillate, true},
                {InputBox::Bottoms, true},
                {InputBox::Reflux, true},
                {InputBox::Efficiency, true},
                {InputBox::Rmin, false},
                {InputBox::FeedPlate, false},
                {InputBox::PlateCount, false},
                {InputBox::MoreVolatileName, false},
                {InputBox::LessVolatileName, false}};
    for (const auto& row : rows) {
        // Efficiency 0.5 doubles the plate count. 7.547 / 0.5 = 15.094 is shown as "15.1", so that
        // text appears only if Enter ran the calculation.
        window.Box(InputBox::Efficiency)
            ->setText("0.5");  // a change that only Enter brings into the results
        PressEnter(window.Box(row.box));
        EXPECT_EQ(window.Box(InputBox::PlateCount)->text().toStdString(),
                  row.calculates ? "15.1" : "7.55")
            << "Enter in box " << IndexOf(row.box);
        // Restores efficiency 1 and recalculates, so the next row starts again from "7.55".
        window.Box(InputBox::Efficiency)->setText("1");
        window.Recalculate();
    }
}

TEST_F(MainWindowCalculation, TypedCommaOrPointBecomesTheUsersDecimalSymbol) {
    MainWindow& window = StartProgram();
    const struct {
        const char* symbolItem;
        InputBox box;
        const char* typed;
        const char* shown;
    } rows[] = {
        {"point", InputBox::Feed, "0,46", "0.46"},
        {"comma", InputBox::Feed, "0.46", "0,46"},
        {"comma", InputBox::Efficiency, "0.5", "0,5"},
        {"point", InputBox::Alpha, "2,5", "2.5"},
        {"comma", InputBox::MoreVolatileName, "n.heptane", "n.heptane"},  // names are not numbers
    };
    // The chosen symbol is set before each row; every row picks its own.
    for (const auto& row : rows) {
        if (QString(row.symbolItem) == "comma")
            window.ChooseComma();
        else
            window.ChoosePoint();
        // Clearing first keeps the typed text from joining the box's start-up value.
        window.Box(row.box)->clear();
        Type(window.Box(row.box), QString::fromUtf8(row.typed));
        EXPECT_EQ(window.Box(row.box)->text().toStdString(), row.shown)
            << row.typed << " in box " << IndexOf(row.box) << " with the " << row.symbolItem;
    }
}

TEST_F(MainWindowCalculation, ChangedBoxesReplaceKnobsWriteTheThermalStateAndMarkTheDocument) {
    MainWindow& window = StartProgram();
    int placements = 0;
    // Counts the knob placements and checks that each one gives the Q knob a position.
    window.Sliders().SetKnobPlacer([&](const KnobPlacement& placement) {
        ++placements;
        EXPECT_TRUE(placement.knobLeft[IndexOf(Slider::Q)].has_value());
    });
    const struct {
        const char* q;
        const char* english;
    } rows[] = {
        {"0", "Saturated vapor at its dew point"},
        {"1", "Saturated liquid at its bubble point"},
        {"0.9999", "Vapor-liquid mixture"},
        {"-0.5", "Superheated vapor"},
        {"1.5", "Subcooled liquid"},
    };
    for (const auto& row : rows) {
        // Reset before each change, so the check below sees only what that change did.
        window.Document().SetModified(false);
        const int before = placements;
        window.Box(InputBox::Q)->setText(row.q);
        EXPECT_EQ(window.Caption(PanelCaption::ThermalState)->text().toStdString(), row.english)
            << "q = " << row.q;
        // Exactly one knob placement per edit of the box.
        EXPECT_EQ(placements, before + 1) << "q = " << row.q;
        EXPECT_TRUE(window.Document().IsModified()) << "q = " << row.q;
    }
    // The last row left q at 1.5, so the caption is the Spanish text for subcooled liquid.
    window.ChooseSpanish();
    EXPECT_EQ(window.Caption(PanelCaption::ThermalState)->text(), "Líquido subenfriado");

    // The calculation writing a new Rmin runs the same handling.
    window.Document().SetModified(false);
    // Setting q to 1 marks the document itself. The reset after it leaves the Rmin that the run
    // writes, 1.2923, as the only thing that can mark it.
    window.Box(InputBox::Q)->setText("1");
    window.Document().SetModified(false);
    window.Recalculate();
    EXPECT_EQ(window.Box(InputBox::Rmin)->text(), "1.2923");
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(MainWindowCalculation,
       FocusingTheLessVolatileNameMarksTheDocumentButTypingThereDoesNotCalculate) {
    MainWindow& window = StartProgram();
    // Focus only moves within an active window, so the test waits for activation before giving
    // focus.
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));

    // Tab focus into the more-volatile name does not mark the document.
    window.Box(InputBox::MoreVolatileName)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(window.Document().IsModified());
    window.Box(InputBox::Alpha)->setFocus(Qt::TabFocusReason);
    // Tabbing into Alpha selects its whole text, "2".
    EXPECT_EQ(window.Box(InputBox::Alpha)->selectedText(), "2");
    EXPECT_FALSE(window.Document().IsModified());

    // Mouse focus into the less-volatile name is enough to mark the document.
    window.Box(InputBox::LessVolatileName)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(window.Document().IsModified());

    // An efficiency of 0.5 that has not been calculated yet. "7.55" below shows that typing in the
    // name box ran no calculation, and the axis title keeps its generic wording.
    window.Box(InputBox::Efficiency)->setText("0.5");
    Type(window.Box(InputBox::LessVolatileName), "toluene");
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "7.55");
    EXPECT_EQ(window.Calculation().XAxisTitle(),
              "X: Mole fraction of most volatile component in liquid phase");
}

TEST_F(MainWindowCalculation, ClearEmptiesTheBoxesAndTheDiagramAndKeepsTheNames) {
    MainWindow& window = StartProgram();
    window.Box(InputBox::MoreVolatileName)->setText("water");
    window.Box(InputBox::LessVolatileName)->setText("ethanol");
    window.CoordinateReadout()->show();
    // The document is marked before the click, so an unmarked document afterwards is Clear's
    // doing.
    ASSERT_TRUE(window.Document().IsModified());

    // A left press and release on the Clear button's caption make up one click.
    SendMouse(window.Button(PanelButton::Clear).Caption(), QEvent::MouseButtonPress,
              Qt::LeftButton);
    SendMouse(window.Button(PanelButton::Clear).Caption(), QEvent::MouseButtonRelease,
              Qt::LeftButton);

    for (InputBox box : kNumberBoxes)
        EXPECT_TRUE(window.Box(box)->text().isEmpty()) << IndexOf(box);
    EXPECT_EQ(window.Box(InputBox::MoreVolatileName)->text(), "water");
    EXPECT_EQ(window.Box(InputBox::LessVolatileName)->text(), "ethanol");
    for (Marker marker : kAllMarkers) EXPECT_FALSE(window.MarkerLabel(marker)->isVisible());
    EXPECT_FALSE(window.CoordinateReadout()->isVisible());
    const QImage& picture = window.Diagram()->Image();
    // Every pixel equal to the top-left one means the diagram holds nothing but its background.
    EXPECT_EQ(DrawnPixels(picture, picture.pixel(0, 0)), 0);
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_FALSE(State().loadingData);

    // With the boxes emptied, the calculation stops at the reflux check.
    window.Menu().calculate->trigger();
    EXPECT_EQ(window.ErrorLabel()->text(), "ERROR: Negative reflux ratio");
}

TEST_F(MainWindowCalculation, PictureButtonsPressOnePixelAndActOnALeftClickOnly) {
    MainWindow& window = StartProgram();
    // A fixed client size makes the button's positions known in advance.
    SetClientSize(QSize(1276, 613));
    QLabel* caption = window.Button(PanelButton::Calculate).Caption();
    window.Box(InputBox::Efficiency)->setText("0.5");

    // A right press still sinks the face and caption one pixel right and down, and the release
    // raises them back.
    SendMouse(caption, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(window.Button(PanelButton::Calculate).Face()->pos(), QPoint(19, 535));
    EXPECT_EQ(caption->pos(), QPoint(19, 541));
    SendMouse(caption, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(window.Button(PanelButton::Calculate).Face()->pos(), QPoint(18, 534));
    EXPECT_EQ(caption->pos(), QPoint(18, 540));
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "7.55");  // the right button does not click

    // Only a left press sets the pressed state, and its release runs the calculation. With
    // efficiency 0.5 the result is "15.1".
    SendMouse(caption, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(window.Button(PanelButton::Calculate).IsPressed());
    SendMouse(caption, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(window.Button(PanelButton::Calculate).IsPressed());
    EXPECT_EQ(window.Box(InputBox::PlateCount)->text(), "15.1");
}

TEST_F(MainWindowCalculation, MovingOverThePanelHidesTheReadOutAndTimer2EndsTheCurveHover) {
    MainWindow& window = StartProgram();
    window.CoordinateReadout()->show();
    // (250, 480) is a point in the panel's own coordinates; a move with no button held there hides
    // the read-out.
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 480),
                     window.Panel()->mapToGlobal(QPointF(250, 480)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window.Panel(), &move);
    EXPECT_FALSE(window.CoordinateReadout()->isVisible());

    // The hover timer is running with a 600 ms interval.
    EXPECT_EQ(window.HoverTimer()->interval(), 600);
    EXPECT_TRUE(window.HoverTimer()->isActive());
    // EndCurveHover is called directly, doing what the timer's tick does: it clears the
    // curve-hover flag.
    window.Drag().overTableCurve = true;
    window.EndCurveHover();
    EXPECT_FALSE(window.Drag().overTableCurve);
}

TEST_F(MainWindowCalculation, LineEquationIsWrittenInTheUsersDecimalSymbol) {
    MainWindow& window = StartProgram();
    // The lambda reads the state's symbol on each call, so it picks up the comma chosen below.
    const auto lineText = [this](double m, double n) {
        return LineEquationText(m, n, State().decimalSymbol.toStdString());
    };
    EXPECT_EQ(lineText(0.75, 0.2125), "y = 0.75x + 0.2125");
    window.ChooseComma();
    // A slope of -1 is written as "-x", and the intercept takes the chosen comma.
    EXPECT_EQ(lineText(-1, 0.92), "y = -x + 0,92");
}

}  // namespace
}  // namespace zelkor::testing
