// The main window's calculation: applying the outcome to the boxes, the
// markers and the pictures; the input boxes, the picture buttons, clearing
// and the error label's timer.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "gui/diagram/DiagramView.h"
#include "core/PlotFrame.h"
#include "gui/widgets/TextBox.h"
#include "support/FormMainFixture.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/widgets/PictureButton.h"

namespace zelkor::testing {
namespace {

using FormMainCalculation = FormMainFixture;

// Press and release are both sent synchronously with sendEvent, so the widget has handled the
// whole keystroke before this returns.
void SendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Types `text` key by key, as the keyboard would.
void Type(QWidget* widget, const QString& text) {
    // Each character gets the key code a keyboard would send, while the event text still carries
    // the character itself. For example, 't' gives Key_A + ('T' - 'A') = Key_A + 19 = Key_T.
    // Characters not mapped go out as Key_unknown.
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

// Events go to point (20, 10) inside the widget. A press reports its button as held; a release
// reports no button held.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
    const QPointF inside(20, 10);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, inside, widget->mapToGlobal(inside), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Marker left/top plus half of kMarkerSize gives the marker's centre in the picture's pixels. This
// is directly comparable with PlotFrame::ToScreenX/ToScreenY.
QPointF MarkerCentre(const FormMain& form, int marker) {
    return {form.Picture1()->MarkerLeft(marker) + DiagramView::kMarkerSize / 2.0,
            form.Picture1()->MarkerTop(marker) + DiagramView::kMarkerSize / 2.0};
}

// Counts pixels that differ from background; each comparison adds 0 or 1.
int DrawnPixels(const QImage& image, QRgb background) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
    return drawn;
}

// Boxes 7 to 14 hold the results in order, hence expected[number - 7]. The slope check is Rmin /
// (Rmin + 1) = 1.7882 / 2.7882 ≈ 0.6414. The plate count of 7.547 is shown as "7.55" in box 14.
TEST_F(FormMainCalculation, SuccessWritesTheResultsAndPutsTheMarkersOnTheirPoints) {
    FormMain& form = StartProgram();
    form.Recalculate(DiagramPicture::Picture1);

    const char* expected[] = {"1.7882",
                              "y = -x + 0.92",
                              "y = 0.75x + 0.2125",
                              "y = 1.4756x - 0.080854",
                              "xq = 0.40429;   yq = 0.51571",
                              "xm = 0.37478;   ym = 0.54522",
                              "4.35",
                              "7.55"};
    for (int number = 7; number <= 14; ++number)
        EXPECT_EQ(form.Text(number)->text().toStdString(), expected[number - 7]) << number;
    EXPECT_NEAR(form.platesAtFullEfficiency(), 7.547, 0.001);
    EXPECT_NEAR(form.minimumRefluxSlope(), 1.7882 / 2.7882, 1e-4);
    EXPECT_FALSE(form.ReportStrings().plateTableText.empty());

    const PlotFrame frame(form.Picture1()->width(), form.Picture1()->height());
    const CalculationOutcome& outcome = form.LastOutcome();
    const struct {
        int marker;
        double x, y;
    } points[] = {{0, 0.17, 0.17}, {1, outcome.xq, outcome.yq}, {2, 0.85, 0.85}, {3, 0.46, 0.46}};
    for (const auto& point : points) {
        const QPointF centre = MarkerCentre(form, point.marker);
        EXPECT_NEAR(centre.x(), frame.ToScreenX(point.x), 1e-9) << point.marker;
        EXPECT_NEAR(centre.y(), frame.ToScreenY(point.y), 1e-9) << point.marker;
        EXPECT_TRUE(form.Label2(point.marker)->isVisible()) << point.marker;
        EXPECT_EQ(form.Label2(point.marker)->size(), QSize(12, 12));
    }
}

// Only zF = 1.2 is out of range. The markers whose values are valid (0 at 0.2 and 2 at 0.9) move,
// while the feed and q-point markers keep their places. All four stay hidden, and the result boxes
// and plate count are emptied.
TEST_F(FormMainCalculation, FailedValidationMovesOnlyTheInRangeMarkersAndShowsNone) {
    FormMain& form = StartProgram();
    form.Borrar();  // hides the markers, which keep their start-up places
    const QPointF feedBefore = MarkerCentre(form, 3);
    const QPointF qPointBefore = MarkerCentre(form, 1);
    const char* inputs[][2] = {{"1", "2"},   {"2", "0.5"}, {"3", "1.2"}, {"4", "0.9"},
                               {"5", "0.2"}, {"6", "3"},   {"15", "1"}};
    for (const auto& [number, text] : inputs) form.Text(QString(number).toInt())->setText(text);

    form.Recalculate(DiagramPicture::Picture1);

    EXPECT_EQ(form.LblERROR()->text(), "ERROR: Mole fraction in feed is out of range");
    const PlotFrame frame(form.Picture1()->width(), form.Picture1()->height());
    EXPECT_EQ(MarkerCentre(form, 0), QPointF(frame.ToScreenX(0.2), frame.ToScreenY(0.2)));
    EXPECT_EQ(MarkerCentre(form, 2), QPointF(frame.ToScreenX(0.9), frame.ToScreenY(0.9)));
    EXPECT_EQ(MarkerCentre(form, 3), feedBefore);
    EXPECT_EQ(MarkerCentre(form, 1), qPointBefore);
    for (int marker = 0; marker < 4; ++marker) EXPECT_FALSE(form.Label2(marker)->isVisible());
    EXPECT_TRUE(form.Text(7)->text().isEmpty());
    EXPECT_TRUE(form.Text(13)->text().isEmpty());
    EXPECT_TRUE(form.Text(14)->text().isEmpty());
    EXPECT_EQ(form.platesAtFullEfficiency(), 0);
}

// R = 1 fails with a reflux error. The Rmin box still shows 1.7882, the plate boxes 13 and 14 are
// emptied, and the markers stay visible.
TEST_F(FormMainCalculation, FailedRunKeepsTheLastRminAndEmptiesThePlates) {
    FormMain& form = StartProgram();
    form.Text(6)->setText("1");
    form.Recalculate(DiagramPicture::Picture1);
    EXPECT_EQ(form.LblERROR()->text(), "ERROR: Reflux ratio is out of range");
    EXPECT_EQ(form.Text(7)->text(), "1.7882");
    EXPECT_TRUE(form.Text(13)->text().isEmpty());
    EXPECT_TRUE(form.Text(14)->text().isEmpty());
    for (int marker = 0; marker < 4; ++marker) EXPECT_TRUE(form.Label2(marker)->isVisible());
}

// Recalculate only sets the error label's text; each Timer1 tick (100 ms) shows the label when it
// has text and hides it when the text is empty. Timer1_Timer is called directly so the tick does
// not depend on timing. WaitUntil (up to 1000 ms) then checks that the real timer does the same.
TEST_F(FormMainCalculation, ErrorLabelFollowsItsCaptionOnTheTimersTick) {
    FormMain& form = StartProgram();
    EXPECT_TRUE(form.Timer1()->isActive());
    EXPECT_EQ(form.Timer1()->interval(), 100);

    form.Text(3)->setText("1.2");
    form.Recalculate(DiagramPicture::Picture1);
    EXPECT_FALSE(form.LblERROR()->isVisible());  // nothing shows it before the tick
    form.Timer1_Timer();
    EXPECT_TRUE(form.LblERROR()->isVisible());

    form.LblERROR()->setText(QString());
    form.Timer1_Timer();
    EXPECT_FALSE(form.LblERROR()->isVisible());

    // The running timer does the same by itself.
    form.LblERROR()->setText("ERROR: shown by the timer");
    EXPECT_TRUE(WaitUntil([&] { return form.LblERROR()->isVisible(); }, 1000));
    form.LblERROR()->setText(QString());
    EXPECT_TRUE(WaitUntil([&] { return !form.LblERROR()->isVisible(); }, 1000));
}

TEST_F(FormMainCalculation, PrintingDrawsOnThePageAndLeavesTheScreenAsItWas) {
    FormMain& form = StartProgram();
    // copy() keeps the saved image independent of later drawing into the backing image.
    const QImage screenBefore = form.Picture1()->BackingImage().copy();
    const QPointF markerBefore = MarkerCentre(form, 1);
    form.Text(6)->setText("4");

    // 840 × 1100 pixels at 4 per millimetre is a 210 × 275 mm page. More than 5000 non-white
    // pixels shows the diagram went to the page. The screen image and the q-point marker must be
    // unchanged.
    QImage page(840, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.scale(4, 4);  // millimetres on a 4-pixel-per-millimetre page
        PrinterPage printer{&painter, 4.0};
        form.Recalculate(DiagramPicture::Picture1, &printer);
    }
    EXPECT_GT(DrawnPixels(page, qRgb(255, 255, 255)), 5000);
    EXPECT_EQ(form.Picture1()->BackingImage(), screenBefore);
    EXPECT_EQ(MarkerCentre(form, 1), markerBefore);
    EXPECT_EQ(form.Text(7)->text(), "1.7882");  // the run itself still happens
}

// Picture4 is blank before the run and drawn after it, while Picture1's backing image stays as it
// was.
TEST_F(FormMainCalculation, ReportPictureRunDrawsOnTheHiddenPictureOnly) {
    FormMain& form = StartProgram();
    const QImage screenBefore = form.Picture1()->BackingImage().copy();
    ASSERT_EQ(DrawnPixels(form.Picture4(), qRgb(255, 255, 255)), 0);
    form.Recalculate(DiagramPicture::Picture4);
    EXPECT_GT(DrawnPixels(form.Picture4(), qRgb(255, 255, 255)), 5000);
    EXPECT_EQ(form.Picture1()->BackingImage(), screenBefore);
}

TEST_F(FormMainCalculation, EnterCalculatesInTheSevenInputBoxesOnly) {
    FormMain& form = StartProgram();
    const struct {
        int number;
        bool calculates;
    } rows[] = {{1, true},  {2, true},  {3, true},   {4, true},   {5, true},   {6, true},
                {15, true}, {7, false}, {13, false}, {14, false}, {16, false}, {17, false}};
    for (const auto& row : rows) {
        // Efficiency 0.5 halves it: 7.547 / 0.5 ≈ 15.09, shown as "15.1". Enter in a calculating
        // box brings this in, while the other boxes leave "7.55". Resetting to 1 and recalculating
        // returns each row to 7.55.
        form.Text(15)->setText("0.5");  // a change that only Enter brings into the results
        PressEnter(form.Text(row.number));
        EXPECT_EQ(form.Text(14)->text().toStdString(), row.calculates ? "15.1" : "7.55")
            << "Enter in Text" << row.number;
        form.Text(15)->setText("1");
        form.Recalculate(DiagramPicture::Picture1);
    }
}

// Whichever of ',' or '.' is typed into a number box, the box shows the decimal symbol chosen in
// the menu. Box 16 holds a name, so its point is kept.
TEST_F(FormMainCalculation, TypedCommaOrPointBecomesTheUsersDecimalSymbol) {
    FormMain& form = StartProgram();
    const struct {
        const char* symbolItem;
        int number;
        const char* typed;
        const char* shown;
    } rows[] = {
        {"point", 3, "0,46", "0.46"},
        {"comma", 3, "0.46", "0,46"},
        {"comma", 15, "0.5", "0,5"},
        {"point", 1, "2,5", "2.5"},
        {"comma", 16, "n.heptane", "n.heptane"},  // names are not numbers
    };
    for (const auto& row : rows) {
        if (QString(row.symbolItem) == "comma")
            form.mnu_Decimal_SEP_COM_Click();
        else
            form.mnu_Decimal_SEP_DOT_Click();
        form.Text(row.number)->clear();
        // Text is typed key by key rather than set with setText, so the key handling does the
        // conversion.
        Type(form.Text(row.number), QString::fromUtf8(row.typed));
        EXPECT_EQ(form.Text(row.number)->text().toStdString(), row.shown)
            << row.typed << " in Text" << row.number << " with the " << row.symbolItem;
    }
}

// Each change of box 2 (q) must call the knob placer once, with a place for the q knob. It must
// also write the thermal state in Label1(15): 0 gives saturated vapor, exactly 1 saturated liquid,
// values between a mixture, below 0 superheated vapor and above 1 subcooled liquid. 0.9999 shows
// that only exactly 1 counts as liquid.
TEST_F(FormMainCalculation, ChangedBoxesReplaceKnobsWriteTheThermalStateAndMarkTheDocument) {
    FormMain& form = StartProgram();
    int placements = 0;
    form.SetKnobPlacer([&](const KnobPlacement& placement) {
        ++placements;
        EXPECT_TRUE(placement.knobLeft[kSliderQ].has_value());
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
        form.SetModificado(false);
        const int before = placements;
        form.Text(2)->setText(row.q);
        EXPECT_EQ(form.Label1(15)->text().toStdString(), row.english) << "q = " << row.q;
        EXPECT_EQ(placements, before + 1) << "q = " << row.q;
        EXPECT_TRUE(form.Modificado()) << "q = " << row.q;
    }
    // Switching to Spanish rewrites the label for the last q, 1.5.
    form.mnu_IDIOMA_ESP_Click();
    EXPECT_EQ(form.Label1(15)->text(), "Líquido subenfriado");

    // The calculation writing a new Rmin runs the same handling.
    form.SetModificado(false);
    form.Text(2)->setText("1");
    // The flag is cleared after the q change, so the final true can only come from the calculation
    // writing the new Rmin of 1.2923.
    form.SetModificado(false);
    form.Recalculate(DiagramPicture::Picture1);
    EXPECT_EQ(form.Text(7)->text(), "1.2923");
    EXPECT_TRUE(form.Modificado());
}

TEST_F(FormMainCalculation,
       FocusingTheLessVolatileNameMarksTheDocumentButTypingThereDoesNotCalculate) {
    FormMain& form = StartProgram();
    // Focus changes reach the boxes only once the window is active.
    form.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));

    // Focus by Tab into box 16 leaves the document unmarked. Tab into box 1 selects its text "2".
    // Focus by mouse into box 17 marks the document.
    form.Text(16)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(form.Modificado());
    form.Text(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.Text(1)->selectedText(), "2");
    EXPECT_FALSE(form.Modificado());

    form.Text(17)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(form.Modificado());

    form.Text(15)->setText("0.5");
    Type(form.Text(17), "toluene");
    // Efficiency 0.5 is pending, yet typing in box 17 leaves the plates at "7.55", so that box
    // does not calculate. The x-axis title is also unchanged.
    EXPECT_EQ(form.Text(14)->text(), "7.55");
    EXPECT_EQ(form.TituloEjeX(), "X: Mole fraction of most volatile component in liquid phase");
}

TEST_F(FormMainCalculation, ClearEmptiesTheBoxesAndTheDiagramAndKeepsTheNames) {
    FormMain& form = StartProgram();
    form.Text(16)->setText("water");
    form.Text(17)->setText("ethanol");
    form.LblCOOR()->show();
    ASSERT_TRUE(form.Modificado());

    // A left press and release on LabelB(1) clears boxes 1 to 15 but keeps the names in 16 and 17.
    // It hides the markers and the read-out, leaves the picture one colour (compared with pixel
    // (0, 0)), and clears the modified and loading flags.
    SendMouse(form.LabelB(1), QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(form.LabelB(1), QEvent::MouseButtonRelease, Qt::LeftButton);

    for (int number = 1; number <= 15; ++number)
        EXPECT_TRUE(form.Text(number)->text().isEmpty()) << number;
    EXPECT_EQ(form.Text(16)->text(), "water");
    EXPECT_EQ(form.Text(17)->text(), "ethanol");
    for (int marker = 0; marker < 4; ++marker) EXPECT_FALSE(form.Label2(marker)->isVisible());
    EXPECT_FALSE(form.LblCOOR()->isVisible());
    const QImage& picture = form.Picture1()->BackingImage();
    EXPECT_EQ(DrawnPixels(picture, picture.pixel(0, 0)), 0);
    EXPECT_FALSE(form.Modificado());
    EXPECT_FALSE(State().loadingData);

    // With the boxes empty, the Calculate menu item is expected to report a negative reflux ratio.
    form.Menu().mnu_Archivo_CALC->trigger();
    EXPECT_EQ(form.LblERROR()->text(), "ERROR: Negative reflux ratio");
}

TEST_F(FormMainCalculation, PictureButtonsPressOnePixelAndActOnALeftClickOnly) {
    FormMain& form = StartProgram();
    // A fixed client size makes the button positions exact. A press of any button moves the image
    // and its caption one pixel right and down, and the release puts them back.
    SetClientSize(QSize(1276, 613));
    QLabel* caption = form.LabelB(0);
    form.Text(15)->setText("0.5");

    SendMouse(caption, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(form.Image1(0)->pos(), QPoint(19, 535));
    EXPECT_EQ(caption->pos(), QPoint(19, 541));
    SendMouse(caption, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_EQ(form.Image1(0)->pos(), QPoint(18, 534));
    EXPECT_EQ(caption->pos(), QPoint(18, 540));
    EXPECT_EQ(form.Text(14)->text(), "7.55");  // the right button does not click

    // Only a left click acts: the pending efficiency of 0.5 then gives "15.1".
    SendMouse(caption, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(form.Boton(0).IsPressed());
    SendMouse(caption, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(form.Boton(0).IsPressed());
    EXPECT_EQ(form.Text(14)->text(), "15.1");
}

TEST_F(FormMainCalculation, MovingOverThePanelHidesTheReadOutAndTimer2EndsTheCurveHover) {
    FormMain& form = StartProgram();
    form.LblCOOR()->show();
    // A move over Picture2 at (250, 480) hides the coordinate read-out.
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 480),
                     form.Picture2()->mapToGlobal(QPointF(250, 480)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(form.Picture2(), &move);
    EXPECT_FALSE(form.LblCOOR()->isVisible());

    // Timer2 runs every 600 ms, and its tick clears SobreCurvaTabla.
    EXPECT_EQ(form.Timer2()->interval(), 600);
    EXPECT_TRUE(form.Timer2()->isActive());
    form.Pointer().SobreCurvaTabla = true;
    form.Timer2_Timer();
    EXPECT_FALSE(form.Pointer().SobreCurvaTabla);
}

TEST_F(FormMainCalculation, RectaWritesTheLineInTheUsersSymbol) {
    FormMain& form = StartProgram();
    // A slope of -1 is written as "-x", and the intercept uses the user's decimal symbol: "0,92"
    // after choosing comma.
    EXPECT_EQ(form.LineEquationText(0.75, 0.2125), "y = 0.75x + 0.2125");
    form.mnu_Decimal_SEP_COM_Click();
    EXPECT_EQ(form.LineEquationText(-1, 0.92), "y = -x + 0,92");
}

}  // namespace
}  // namespace zelkor::testing
