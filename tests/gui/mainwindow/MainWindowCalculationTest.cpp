// The main window's calculation: applying the outcome to the boxes, the
// markers and the pictures; the input boxes, the picture buttons, clearing
// and the error label's timer.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/PlotFrame.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/CalculationRunner.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"
#include "support/TimerEvents.h"

namespace zelkor::testing {
namespace {

using MainWindowCalculation = MainWindowFixture;

void SendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Types `text` key by key, as the keyboard would.
void Type(QWidget* widget, const QString& text) {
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

void PressEnter(QWidget* widget) { SendKey(widget, Qt::Key_Return, QStringLiteral("\r")); }

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
    const QPointF inside(20, 10);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, inside, widget->mapToGlobal(inside), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

QPointF MarkerCentre(const MainWindow& form, Marker marker) {
    return {form.Diagram()->MarkerLeft(marker) + DiagramView::kMarkerSize / 2.0,
            form.Diagram()->MarkerTop(marker) + DiagramView::kMarkerSize / 2.0};
}

int DrawnPixels(const QImage& image, QRgb background) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    return drawn;
}

// The tables of a run built as the core builds them in one go.
ReportTables TablesBuiltAtOnce(const MainWindow& form, const char* symbol) {
    CalculationSettings settings;
    settings.language = Language::English;
    settings.decimalSymbol = symbol;
    CalculationOutcome outcome;
    Calculate(form.Panel()->CalculationTexts(), settings, outcome);
    return outcome.tables;
}

void ExpectSameTables(const ReportTables& actual, const ReportTables& expected) {
    EXPECT_EQ(actual.plateTableText, expected.plateTableText);
    EXPECT_EQ(actual.plateTableMarkup, expected.plateTableMarkup);
    EXPECT_EQ(actual.equilibriumTableText, expected.equilibriumTableText);
    EXPECT_EQ(actual.equilibriumTableMarkup, expected.equilibriumTableMarkup);
}

TEST_F(MainWindowCalculation, ReportTablesBuiltWhenAskedMatchTheLastSuccessfulRun) {
    MainWindow& form = StartProgram();
    form.Box(InputBox::Reflux)->setText(QStringLiteral("2.5"));
    form.Recalculate();
    form.Box(InputBox::Reflux)->setText(QStringLiteral("4"));
    form.Recalculate();
    const ReportTables expected = TablesBuiltAtOnce(form, ".");
    ASSERT_FALSE(expected.plateTableText.empty());
    // A failed run keeps the tables of the last successful one.
    form.Box(InputBox::Efficiency)->setText(QStringLiteral("0"));
    form.Recalculate();
    ExpectSameTables(form.Calculation().Tables(), expected);
    ExpectSameTables(form.Calculation().LastOutcome().tables, expected);
    // A new alpha and the comma rebuild them.
    form.Box(InputBox::Efficiency)->setText(QStringLiteral("1"));
    form.Box(InputBox::Alpha)->setText(QStringLiteral("3"));
    form.ChooseComma();
    form.Recalculate();
    ExpectSameTables(form.Calculation().Tables(), TablesBuiltAtOnce(form, ","));
}

TEST_F(MainWindowCalculation, SuccessWritesTheResultsAndPutsTheMarkersOnTheirPoints) {
    MainWindow& form = StartProgram();
    form.Recalculate();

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
        EXPECT_EQ(form.Box(results[i])->text().toStdString(), expected[i]) << i;
    EXPECT_NEAR(form.Calculation().PlatesAtFullEfficiency(), 7.547, 0.001);
    EXPECT_NEAR(form.Calculation().MinimumRefluxSlope(), 0.6413420726, 1e-10);
    EXPECT_FALSE(form.Calculation().Tables().plateTableText.empty());

    const PlotFrame frame = form.Diagram()->Frame();
    const CalculationOutcome& outcome = form.Calculation().LastOutcome();
    const struct {
        Marker marker;
        double x, y;
    } points[] = {{Marker::Bottoms, 0.17, 0.17},
                  {Marker::QPoint, outcome.xq, outcome.yq},
                  {Marker::Distillate, 0.85, 0.85},
                  {Marker::Feed, 0.46, 0.46}};
    for (const auto& point : points) {
        const QPointF centre = MarkerCentre(form, point.marker);
        EXPECT_NEAR(centre.x(), frame.ToTargetX(point.x), 1e-9) << IndexOf(point.marker);
        EXPECT_NEAR(centre.y(), frame.ToTargetY(point.y), 1e-9) << IndexOf(point.marker);
        EXPECT_TRUE(form.MarkerLabel(point.marker)->isVisible()) << IndexOf(point.marker);
        EXPECT_EQ(form.MarkerLabel(point.marker)->size(), QSize(12, 12));
    }
}

TEST_F(MainWindowCalculation, FailedValidationMovesOnlyTheInRangeMarkersAndShowsNone) {
    MainWindow& form = StartProgram();
    form.Clear();  // hides the markers, which keep their start-up places
    const QPointF feedBefore = MarkerCentre(form, Marker::Feed);
    const QPointF qPointBefore = MarkerCentre(form, Marker::QPoint);
    const std::pair<InputBox, const char*> inputs[] = {
        {InputBox::Alpha, "2"},        {InputBox::Q, "0.5"},       {InputBox::Feed, "1.2"},
        {InputBox::Distillate, "0.9"}, {InputBox::Bottoms, "0.2"}, {InputBox::Reflux, "3"},
        {InputBox::Efficiency, "1"}};
    for (const auto& [box, text] : inputs) form.Box(box)->setText(text);

    form.Recalculate();

    EXPECT_EQ(form.ErrorLabel()->text(), "ERROR: Mole fraction in feed is out of range");
    const PlotFrame frame = form.Diagram()->Frame();
    EXPECT_EQ(MarkerCentre(form, Marker::Bottoms),
              QPointF(frame.ToTargetX(0.2), frame.ToTargetY(0.2)));
    EXPECT_EQ(MarkerCentre(form, Marker::Distillate),
              QPointF(frame.ToTargetX(0.9), frame.ToTargetY(0.9)));
    EXPECT_EQ(MarkerCentre(form, Marker::Feed), feedBefore);
    EXPECT_EQ(MarkerCentre(form, Marker::QPoint), qPointBefore);
    for (Marker marker : kAllMarkers) EXPECT_FALSE(form.MarkerLabel(marker)->isVisible());
    EXPECT_TRUE(form.Box(InputBox::Rmin)->text().isEmpty());
    EXPECT_TRUE(form.Box(InputBox::FeedPlate)->text().isEmpty());
    EXPECT_TRUE(form.Box(InputBox::PlateCount)->text().isEmpty());
    EXPECT_EQ(form.Calculation().PlatesAtFullEfficiency(), 0);
}

TEST_F(MainWindowCalculation, FailedRunKeepsTheLastRminAndEmptiesThePlates) {
    MainWindow& form = StartProgram();
    form.Box(InputBox::Reflux)->setText("1");
    form.Recalculate();
    EXPECT_EQ(form.ErrorLabel()->text(), "ERROR: Reflux ratio is out of range");
    EXPECT_EQ(form.Box(InputBox::Rmin)->text(), "1.7882");
    EXPECT_TRUE(form.Box(InputBox::FeedPlate)->text().isEmpty());
    EXPECT_TRUE(form.Box(InputBox::PlateCount)->text().isEmpty());
    for (Marker marker : kAllMarkers) EXPECT_TRUE(form.MarkerLabel(marker)->isVisible());
}

TEST_F(MainWindowCalculation, ErrorLabelFollowsItsCaptionOnTheTimersTick) {
    MainWindow& form = StartProgram();
    EXPECT_TRUE(form.ErrorLabelTimer()->isActive());
    EXPECT_EQ(form.ErrorLabelTimer()->interval(), 100);

    form.Box(InputBox::Feed)->setText("1.2");
    form.Recalculate();
    EXPECT_FALSE(form.ErrorLabel()->isVisible());  // nothing shows it before the tick
    form.UpdateErrorLabel();
    EXPECT_TRUE(form.ErrorLabel()->isVisible());

    form.ErrorLabel()->setText(QString());
    form.UpdateErrorLabel();
    EXPECT_FALSE(form.ErrorLabel()->isVisible());

    // The running timer's tick does the same.
    form.ErrorLabel()->setText("ERROR: shown by the timer");
    FireTimeout(*form.ErrorLabelTimer());
    EXPECT_TRUE(form.ErrorLabel()->isVisible());
    form.ErrorLabel()->setText(QString());
    FireTimeout(*form.ErrorLabelTimer());
    EXPECT_FALSE(form.ErrorLabel()->isVisible());
    EXPECT_TRUE(form.ErrorLabelTimer()->isActive());
}

TEST_F(MainWindowCalculation, PrintingDrawsOnThePageAndLeavesTheScreenAsItWas) {
    MainWindow& form = StartProgram();
    const QImage screenBefore = form.Diagram()->Image().copy();
    const QPointF markerBefore = MarkerCentre(form, Marker::QPoint);
    form.Box(InputBox::Reflux)->setText("4");

    QImage page(840, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.scale(4, 4);  // millimetres on a 4-pixel-per-millimetre page
        PrinterPage printer{&painter, 4.0};
        form.Recalculate(DrawingTarget::Printer, &printer);
    }
    EXPECT_GT(DrawnPixels(page, qRgb(255, 255, 255)), 5000);
    EXPECT_EQ(form.Diagram()->Image(), screenBefore);
    EXPECT_EQ(MarkerCentre(form, Marker::QPoint), markerBefore);
    EXPECT_EQ(form.Box(InputBox::Rmin)->text(), "1.7882");  // the run itself still happens
}

TEST_F(MainWindowCalculation, ReportPictureRunDrawsOnTheHiddenPictureOnly) {
    MainWindow& form = StartProgram();
    const QImage screenBefore = form.Diagram()->Image().copy();
    ASSERT_EQ(DrawnPixels(form.Calculation().ReportPicture(), qRgb(255, 255, 255)), 0);
    form.Recalculate(DrawingTarget::ReportPicture);
    EXPECT_GT(DrawnPixels(form.Calculation().ReportPicture(), qRgb(255, 255, 255)), 5000);
    EXPECT_EQ(form.Diagram()->Image(), screenBefore);
}

TEST_F(MainWindowCalculation, EnterCalculatesInTheSevenInputBoxesOnly) {
    MainWindow& form = StartProgram();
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
        form.Box(InputBox::Efficiency)
            ->setText("0.5");  // a change that only Enter brings into the results
        PressEnter(form.Box(row.box));
        EXPECT_EQ(form.Box(InputBox::PlateCount)->text().toStdString(),
                  row.calculates ? "15.1" : "7.55")
            << "Enter in box " << IndexOf(row.box);
        form.Box(InputBox::Efficiency)->setText("1");
        form.Recalculate();
    }
}

TEST_F(MainWindowCalculation, TypedCommaOrPointBecomesTheUsersDecimalSymbol) {
    MainWindow& form = StartProgram();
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
    for (const auto& row : rows) {
        if (QString(row.symbolItem) == "comma")
            form.ChooseComma();
        else
            form.ChoosePoint();
        form.Box(row.box)->clear();
        Type(form.Box(row.box), QString::fromUtf8(row.typed));
        EXPECT_EQ(form.Box(row.box)->text().toStdString(), row.shown)
            << row.typed << " in box " << IndexOf(row.box) << " with the " << row.symbolItem;
    }
}

TEST_F(MainWindowCalculation, ChangedBoxesReplaceKnobsWriteTheThermalStateAndMarkTheDocument) {
    MainWindow& form = StartProgram();
    int placements = 0;
    form.Sliders().SetKnobPlacer([&](const KnobPlacement& placement) {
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
        form.Document().SetModified(false);
        const int before = placements;
        form.Box(InputBox::Q)->setText(row.q);
        EXPECT_EQ(form.Caption(PanelCaption::ThermalState)->text().toStdString(), row.english)
            << "q = " << row.q;
        EXPECT_EQ(placements, before + 1) << "q = " << row.q;
        EXPECT_TRUE(form.Document().IsModified()) << "q = " << row.q;
    }
    form.ChooseSpanish();
    EXPECT_EQ(form.Caption(PanelCaption::ThermalState)->text(), "Líquido subenfriado");

    // The calculation writing a new Rmin runs the same handling.
    form.Document().SetModified(false);
    form.Box(InputBox::Q)->setText("1");
    form.Document().SetModified(false);
    form.Recalculate();
    EXPECT_EQ(form.Box(InputBox::Rmin)->text(), "1.2923");
    EXPECT_TRUE(form.Document().IsModified());
}

TEST_F(MainWindowCalculation,
       FocusingTheLessVolatileNameMarksTheDocumentButTypingThereDoesNotCalculate) {
    MainWindow& form = StartProgram();
    form.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));

    form.Box(InputBox::MoreVolatileName)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(form.Document().IsModified());
    form.Box(InputBox::Alpha)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.Box(InputBox::Alpha)->selectedText(), "2");
    EXPECT_FALSE(form.Document().IsModified());

    form.Box(InputBox::LessVolatileName)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(form.Document().IsModified());

    form.Box(InputBox::Efficiency)->setText("0.5");
    Type(form.Box(InputBox::LessVolatileName), "toluene");
    EXPECT_EQ(form.Box(InputBox::PlateCount)->text(), "7.55");
    EXPECT_EQ(form.Calculation().XAxisTitle(),
              "X: Mole fraction of most volatile component in liquid phase");
}

TEST_F(MainWindowCalculation, ClearEmptiesTheBoxesAndTheDiagramAndKeepsTheNames) {
    MainWindow& form = StartProgram();
    form.Box(InputBox::MoreVolatileName)->setText("water");
    form.Box(InputBox::LessVolatileName)->setText("ethanol");
    form.CoordinateReadout()->show();
    ASSERT_TRUE(form.Document().IsModified());

    SendMouse(form.Button(PanelButton::Clear).Caption(), QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(form.Button(PanelButton::Clear).Caption(), QEvent::MouseButtonRelease,
              Qt::LeftButton);

    for (InputBox box : kNumberBoxes) EXPECT_TRUE(form.Box(box)->text().isEmpty()) << IndexOf(box);
    EXPECT_EQ(form.Box(InputBox::MoreVolatileName)->text(), "water");
    EXPECT_EQ(form.Box(InputBox::LessVolatileName)->text(), "ethanol");
    for (Marker marker : kAllMarkers) EXPECT_FALSE(form.MarkerLabel(marker)->isVisible());
    EXPECT_FALSE(form.CoordinateReadout()->isVisible());
    const QImage& picture = form.Diagram()->Image();
    EXPECT_EQ(DrawnPixels(picture, picture.pixel(0, 0)), 0);
    EXPECT_FALSE(form.Document().IsModified());
    EXPECT_FALSE(State().loadingData);

    form.Menu().calculate->trigger();
    EXPECT_EQ(form.ErrorLabel()->text(), "ERROR: Negative reflux ratio");
}

TEST_F(MainWindowCalculation, PictureButtonsPressOnePixelAndActOnALeftClickOnly) {
    MainWindow& form = StartProgram();
    SetClientSize(QSize(1276, 613));
    QLabel* caption = form.Button(PanelButton::Calculate).Caption();
    form.Box(InputBox::Efficiency)->setText("0.5");

    SendMouse(caption, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(form.Button(PanelButton::Calculate).Face()->pos(), QPoint(19, 535));
    EXPECT_EQ(caption->pos(), QPoint(19, 541));
    SendMouse(caption, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(form.Button(PanelButton::Calculate).Face()->pos(), QPoint(18, 534));
    EXPECT_EQ(caption->pos(), QPoint(18, 540));
    EXPECT_EQ(form.Box(InputBox::PlateCount)->text(), "7.55");  // the right button does not click

    SendMouse(caption, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(form.Button(PanelButton::Calculate).IsPressed());
    SendMouse(caption, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(form.Button(PanelButton::Calculate).IsPressed());
    EXPECT_EQ(form.Box(InputBox::PlateCount)->text(), "15.1");
}

TEST_F(MainWindowCalculation, MovingOverThePanelHidesTheReadOutAndTimer2EndsTheCurveHover) {
    MainWindow& form = StartProgram();
    form.CoordinateReadout()->show();
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 480),
                     form.Panel()->mapToGlobal(QPointF(250, 480)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form.Panel(), &move);
    EXPECT_FALSE(form.CoordinateReadout()->isVisible());

    EXPECT_EQ(form.HoverTimer()->interval(), 600);
    EXPECT_TRUE(form.HoverTimer()->isActive());
    form.Drag().overTableCurve = true;
    form.EndCurveHover();
    EXPECT_FALSE(form.Drag().overTableCurve);
}

TEST_F(MainWindowCalculation, RectaWritesTheLineInTheUsersSymbol) {
    MainWindow& form = StartProgram();
    const auto lineText = [this](double m, double n) {
        return LineEquationText(m, n, State().decimalSymbol.toStdString());
    };
    EXPECT_EQ(lineText(0.75, 0.2125), "y = 0.75x + 0.2125");
    form.ChooseComma();
    EXPECT_EQ(lineText(-1, 0.92), "y = -x + 0,92");
}

}  // namespace
}  // namespace zelkor::testing
