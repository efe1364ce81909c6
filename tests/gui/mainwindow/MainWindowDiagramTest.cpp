// The diagram on the screen is always the drawing of the window's state: after
// any sequence of what a user does (typing, drags, the Options switches,
// File > Open, Clear, Calculate, the VLE option), what the screen shows of
// the diagram equals a fresh drawing of the same outcome and texts made by
// the renderer alone, with nothing kept from an earlier drawing.
#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/PlotFrame.h"
#include "gui/diagram/DiagramRenderer.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/TextBox.h"
#include "support/MainWindowFixture.h"
#include "support/PointerEvents.h"

namespace zelkor::testing {
namespace {

void SendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Replaces the box's text by `text`, typed key by key as the keyboard would.
void TypeOver(TextBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) SendKey(box, Qt::Key_Backspace, QString());
    for (const QChar c : text) {
        int key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key_0 + c.digitValue();
        else if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c == QLatin1Char('-'))
            key = Qt::Key_Minus;
        else if (c.isLetter())
            key = Qt::Key_A + (c.toUpper().unicode() - 'A');
        SendKey(box, key, QString(c));
    }
}

void PressEnter(QWidget* widget) { SendKey(widget, Qt::Key_Return, QStringLiteral("\r")); }

// Sends the diagram's surface a mouse event at surface pixel (x, y).
void SendToDiagram(MainWindow& window, QEvent::Type type, double x, double y,
                   Qt::MouseButton button) {
    QWidget* surface = window.Diagram()->Surface();
    const QPointF local(x, y);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, surface->mapToGlobal(local), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
}

class DiagramOnScreen : public MainWindowFixture {
  protected:
    // Delivers the pending updates, which paint into the backing store.
    static void Paint() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The diagram's surface as the screen shows it.
    static QImage ScreenDiagram(MainWindow& window) {
        // The error label's timer shows or hides it now rather than at some later tick.
        window.ErrorLabelTimer()->stop();
        window.UpdateErrorLabel();
        Paint();
        QWidget* surface = window.Diagram()->Surface();
        const QRect area(surface->mapTo(&window, QPoint(0, 0)), surface->size());
        return window.windowHandle()
            ->screen()
            ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The diagram of the window's last calculation (blank after Clear),
    // drawn afresh by the renderer alone at the surface's size.
    QImage FreshDiagram(MainWindow& window, bool blank) {
        QWidget* surface = window.Diagram()->Surface();
        const QPalette palette = QGuiApplication::palette();
        QImage image(surface->size(), QImage::Format_RGB32);
        image.fill(palette.color(QPalette::Base));
        if (blank) return image;
        DiagramTarget target;
        target.kind = DrawingTarget::Screen;
        target.outerWidth = window.Diagram()->width();
        target.outerHeight = window.Diagram()->height();
        target.foreground = palette.color(QPalette::Text);
        target.background = palette.color(QPalette::Base);
        DiagramTexts texts;
        texts.language = State().language;
        texts.decimalSymbol = State().decimalSymbol;
        texts.xAxisTitle = window.Calculation().XAxisTitle();
        texts.yAxisTitle = window.Calculation().YAxisTitle();
        QPainter painter(&image);
        DrawDiagram(painter, target, window.Calculation().LastOutcome(), texts);
        return image;
    }

    // Where `shown` differs from the fresh drawing, outside the markers and
    // labels that lie on the surface; nothing when it does not.
    std::optional<std::string> Difference(MainWindow& window, const QImage& shown, bool blank) {
        const QImage fresh = FreshDiagram(window, blank);
        if (shown.size() != fresh.size()) return "the surface is not the size of the drawing";
        QRegion covered;
        for (QObject* child : window.Diagram()->Surface()->children()) {
            const auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && widget->isVisible()) covered += widget->geometry();
        }
        int differing = 0;
        QPoint first;
        for (int y = 0; y < fresh.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            for (int x = 0; x < fresh.width(); ++x) {
                if (a[x] == b[x] || covered.contains(QPoint(x, y))) continue;
                if (differing++ == 0) first = QPoint(x, y);
            }
        }
        if (differing == 0) return std::nullopt;
        std::ostringstream text;
        text << differing << " pixels differ from a fresh drawing, the first at (" << first.x()
             << ", " << first.y() << ")";
        return text.str();
    }

    // Empty when the screen shows the fresh drawing, else what differs.
    std::string Check(MainWindow& window, bool blank) {
        const auto difference = Difference(window, ScreenDiagram(window), blank);
        return difference ? "on the screen: " + *difference : std::string();
    }

    // A project file of the window as it stands, through File > Save as.
    QString SaveProject(const QString& name) {
        const QString path = ProgramFolder() + QLatin1Char('/') + name;
        interaction_->saveFileAnswers.push_back(path);
        Window().Menu().saveProjectAs->trigger();
        return path;
    }
};

// ---------------------------------------------------------------- the reported case

struct SwitchThereAndBack {
    const char* name;
    const char* reflux;
    bool opened;    // R comes from a project opened, else it is typed in
    bool language;  // the switch: the language, else the decimal separator
};

void PrintTo(const SwitchThereAndBack& row, std::ostream* out) { *out << row.name; }

class DiagramAfterASwitch : public DiagramOnScreen,
                            public ::testing::WithParamInterface<SwitchThereAndBack> {};

TEST_P(DiagramAfterASwitch, ThereAndBackLeavesThePixelsAsTheyWere) {
    const SwitchThereAndBack& row = GetParam();
    MainWindow& window = StartProgram();
    TextBox* reflux = window.Box(InputBox::Reflux);
    TypeOver(reflux, QString::fromLatin1(row.reflux));
    if (row.opened) {
        // A feed of its own, so that the project's diagram is new to the window.
        TextBox* feed = window.Box(InputBox::Feed);
        TypeOver(feed, QStringLiteral("0.5"));
        const QString path = SaveProject(QStringLiteral("reflux.mct"));
        TypeOver(feed, QStringLiteral("0.46"));
        TypeOver(reflux, QStringLiteral("3"));
        PressEnter(reflux);
        interaction_->messageAnswers.push_back(MessageAnswer::No);
        interaction_->openFileAnswers.push_back(path);
        window.Menu().openProject->trigger();
        ASSERT_EQ(reflux->text().toStdString(), row.reflux);
    } else {
        PressEnter(reflux);
    }
    const QImage before = ScreenDiagram(window);
    EXPECT_EQ(Check(window, false), "") << "before the switch";

    QAction* there = row.language ? window.Menu().spanish : window.Menu().comma;
    QAction* back = row.language ? window.Menu().english : window.Menu().point;
    there->trigger();
    EXPECT_EQ(Check(window, false), "") << "switched";
    window.Menu().calculate->trigger();  // F5
    EXPECT_EQ(Check(window, false), "") << "switched and recalculated";
    back->trigger();
    EXPECT_EQ(Check(window, false), "") << "switched back";
    // Uncovered by another window: the whole diagram repaints.
    window.Diagram()->Surface()->update();
    EXPECT_EQ(Check(window, false), "") << "switched back and exposed";
    EXPECT_TRUE(ScreenDiagram(window) == before) << "the pixels changed";
}

INSTANTIATE_TEST_SUITE_P(
    Reflux, DiagramAfterASwitch,
    ::testing::Values(SwitchThereAndBack{"Of42StagesLanguage", "1.78825", false, true},
                      SwitchThereAndBack{"Of42StagesSeparator", "1.78825", false, false},
                      SwitchThereAndBack{"Of30StagesLanguage", "1.79", false, true},
                      SwitchThereAndBack{"Of30StagesSeparator", "1.79", false, false},
                      SwitchThereAndBack{"Of42StagesOpenedLanguage", "1.78825", true, true},
                      SwitchThereAndBack{"AtTheStartLanguage", "3", false, true}),
    [](const ::testing::TestParamInfo<SwitchThereAndBack>& info) { return info.param.name; });

// ---------------------------------------------------------------- random sequences

// Runs random sequences of a user's operations on the real window, checking
// the diagram after every step (every pointer move of a drag is a step).
class RandomSession {
  public:
    // `check` tells what differs from the fresh drawing (blank or not).
    RandomSession(MainWindow& window, const ProgramState& state, FakeInteraction& interaction,
                  std::function<std::string(bool blank)> check, std::uint32_t seed,
                  std::vector<QString> projects)
        : window_(window),
          state_(state),
          interaction_(interaction),
          check_(std::move(check)),
          engine_(seed),
          projects_(std::move(projects)) {}

    // Empty when every step left the right diagram, else the failure with
    // the operations up to it.
    std::string Run(int operations) {
        for (int i = 0; i < operations; ++i) {
            std::string failure = RunOne();
            if (!failure.empty()) {
                std::ostringstream text;
                text << failure << "\nafter the operations:";
                for (const std::string& step : log_) text << "\n  " << step;
                return text.str();
            }
        }
        return std::string();
    }

  private:
    int Pick(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    int Offset(int reach) { return Pick(2 * reach + 1) - reach; }

    std::string Step(const std::string& what) {
        log_.push_back(what);
        return check_(blank_);
    }

    std::string RunOne() {
        switch (Pick(13)) {
            case 0:
            case 1:
                return TypeNumber();
            case 2:
                return TypeName();
            case 3:
                return DragKnob();
            case 4:
                return DragMarker();
            case 5:
                return DragCurve();
            case 6: {
                const bool spanish = Pick(2) == 0;
                (spanish ? window_.Menu().spanish : window_.Menu().english)->trigger();
                blank_ = false;
                return Step(spanish ? "Options > Interface Language > Español"
                                    : "Options > Interface Language > English");
            }
            case 7: {
                const bool comma = Pick(2) == 0;
                (comma ? window_.Menu().comma : window_.Menu().point)->trigger();
                blank_ = false;
                return Step(comma ? "Options > Decimal separator > Comma"
                                  : "Options > Decimal separator > Point");
            }
            case 8: {
                const QString& path = projects_.at(Pick(static_cast<int>(projects_.size())));
                if (window_.Document().IsModified())
                    interaction_.messageAnswers.push_back(MessageAnswer::No);
                interaction_.openFileAnswers.push_back(path);
                window_.Menu().openProject->trigger();
                blank_ = false;
                return Step("File > Open " + path.section(QLatin1Char('/'), -1).toStdString());
            }
            case 9:
                emit window_.Button(PanelButton::Clear).Clicked();
                blank_ = true;
                return Step("Clear");
            case 10:
                window_.Menu().calculate->trigger();
                blank_ = false;
                return Step("File > Calculate");
            case 11:
                // Another window passed over the diagram: the whole surface repaints.
                window_.Diagram()->Surface()->update();
                return Step("the diagram is exposed");
            default:
                return SwitchVleOption();
        }
    }

    std::string TypeNumber() {
        static const struct {
            InputBox box;
            const char* name;
            std::vector<const char*> values;
        } kBoxes[] = {
            {InputBox::Alpha, "alpha", {"2", "3", "1.5", "2.4", "6"}},
            {InputBox::Q, "q", {"1", "0.5", "0", "1.4", "-0.3", "0.25"}},
            {InputBox::Feed, "zF", {"0.46", "0.3", "0.62", "1.2"}},
            {InputBox::Distillate, "xD", {"0.95", "0.9", "0.99", "0.8"}},
            {InputBox::Bottoms, "xB", {"0.05", "0.1", "0.02", "0.2"}},
            {InputBox::Reflux, "R", {"1.78825", "1.79", "3", "2.5", "1.2", "40"}},
            {InputBox::Efficiency, "E", {"1", "0.7", "0.5"}},
        };
        const auto& row = kBoxes[Pick(std::size(kBoxes))];
        const char* value = row.values.at(Pick(static_cast<int>(row.values.size())));
        TextBox* box = window_.Box(row.box);
        TypeOver(box, QString::fromLatin1(value));
        PressEnter(box);
        blank_ = false;
        return Step(std::string("type ") + value + " in " + row.name + " + Enter");
    }

    std::string TypeName() {
        static const char* const kNames[] = {"water", "agua", "benzene", "ethanol", "xylene", ""};
        const char* name = kNames[Pick(std::size(kNames))];
        TextBox* box = window_.Box(InputBox::MoreVolatileName);
        const QString before = box->text();
        TypeOver(box, QString::fromLatin1(name));
        if (box->text() != before) blank_ = false;  // a new name redraws
        return Step(std::string("type \"") + name + "\" as the more volatile component");
    }

    std::string DragKnob() {
        static const char* const kNames[] = {"alpha", "q", "zF", "xD", "R", "E", "xB"};
        const int index = Pick(kSliderCount);
        QWidget* knob = window_.Knob(kAllSliders.at(index));
        const QPoint start = knob->mapToGlobal(knob->rect().center());
        SendMouseAt(knob, QEvent::MouseButtonPress, start);
        std::string failure;
        QPoint at = start;
        for (int moves = 1 + Pick(3); moves > 0 && failure.empty(); --moves) {
            at = start + QPoint(Offset(60), 0);
            SendMouseAt(knob, QEvent::MouseMove, at);
            blank_ = false;
            failure = Step(std::string("drag the ") + kNames[index] + " knob by " +
                           std::to_string(at.x() - start.x()));
        }
        SendMouseAt(knob, QEvent::MouseButtonRelease, at);
        return failure;
    }

    std::string DragMarker() {
        static const char* const kNames[] = {"bottoms", "q-point", "distillate", "feed"};
        const int index = Pick(kMarkerCount);
        QWidget* marker = window_.MarkerLabel(kAllMarkers.at(index));
        if (!marker->isVisible()) return std::string();  // nothing to take hold of
        const QPoint start = marker->mapToGlobal(marker->rect().center());
        SendMouseAt(marker, QEvent::MouseButtonPress, start);
        std::string failure;
        QPoint at = start;
        for (int moves = 1 + Pick(3); moves > 0 && failure.empty(); --moves) {
            at = start + QPoint(Offset(40), Offset(40));
            SendMouseAt(marker, QEvent::MouseMove, at);
            blank_ = false;
            failure = Step(std::string("drag the ") + kNames[index] + " marker by (" +
                           std::to_string(at.x() - start.x()) + ", " +
                           std::to_string(at.y() - start.y()) + ")");
        }
        SendMouseAt(marker, QEvent::MouseButtonRelease, at);
        return failure;
    }

    // Takes the curve where the last calculation drew it, half-way along,
    // and moves it up or down.
    std::string DragCurve() {
        if (blank_) return std::string();  // no curve to take hold of
        const CalculationOutcome& outcome = window_.Calculation().LastOutcome();
        if (outcome.progress == CalculationProgress::InputsUnread ||
            outcome.progress == CalculationProgress::PointsPlaced)
            return std::string();
        const DiagramPoint& middle = outcome.curve.at(kCurvePoints / 2);
        const PlotFrame frame = window_.Diagram()->Frame();
        const double x = frame.ToTargetX(middle.x);
        SendToDiagram(window_, QEvent::MouseButtonPress, x, frame.ToTargetY(middle.y),
                      Qt::RightButton);
        // A press beside the curve (a table's curve, or one the knobs moved
        // since) only moves the pointer.
        const std::string what =
            window_.Drag().draggingCurve ? "drag the curve" : "move the pointer";
        std::string failure;
        for (int moves = 1 + Pick(2); moves > 0 && failure.empty(); --moves) {
            const double y = 0.5 + 0.05 * Pick(10);
            SendToDiagram(window_, QEvent::MouseMove, x, frame.ToTargetY(y), Qt::RightButton);
            failure =
                Step(what + " at x = " + std::to_string(middle.x) + " to y = " + std::to_string(y));
        }
        SendToDiagram(window_, QEvent::MouseButtonRelease, x, 10, Qt::RightButton);
        return failure;
    }

    std::string SwitchVleOption() {
        const bool table = !window_.Panel()->TableOption()->isChecked();
        (table ? window_.Panel()->TableOption() : window_.Panel()->VolatilityOption())->click();
        // The table option redraws only with a table to calculate with.
        if (!table || state_.vleTable.lastRow > 0) blank_ = false;
        return Step(table ? "VLE Table option" : "Relative volatility option");
    }

    MainWindow& window_;
    const ProgramState& state_;
    FakeInteraction& interaction_;
    std::function<std::string(bool)> check_;
    std::mt19937 engine_;
    std::vector<QString> projects_;
    bool blank_ = false;  // the last thing done to the diagram was Clear
    std::vector<std::string> log_;
};

// The seeds CI runs; ZELKOR_DIAGRAM_SEED runs that seed alone.
std::vector<std::uint32_t> Seeds() {
    if (const char* seed = std::getenv("ZELKOR_DIAGRAM_SEED"); seed != nullptr && *seed != 0)
        return {static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10))};
    return {1, 2, 3, 4, 5, 6};
}

TEST_F(DiagramOnScreen, RandomSequencesOfOperationsLeaveTheFreshDrawing) {
    MainWindow& window = StartProgram();
    // Projects to open: the start-up problem, and 42 stages in Spanish with
    // the decimal comma.
    const QString startup = SaveProject(QStringLiteral("startup.mct"));
    TypeOver(window.Box(InputBox::Reflux), QStringLiteral("1.78825"));
    window.ChooseComma();
    window.ChooseSpanish();
    const QString manyStages = SaveProject(QStringLiteral("many-stages.mct"));
    const std::vector<QString> projects = {startup, manyStages};
    constexpr int kOperations = 30;

    for (const std::uint32_t seed : Seeds()) {
        // Every sequence starts from the start-up problem in English.
        interaction_->openFileAnswers.push_back(startup);
        if (window.Document().IsModified())
            interaction_->messageAnswers.push_back(MessageAnswer::No);
        window.Menu().openProject->trigger();
        window.ChoosePoint();
        window.ChooseEnglish();
        ASSERT_EQ(Check(window, false), "") << "at the start of seed " << seed;

        RandomSession session(
            window, State(), *interaction_, [&](bool blank) { return Check(window, blank); }, seed,
            projects);
        const std::string failure = session.Run(kOperations);
        EXPECT_EQ(failure, "") << "seed " << seed
                               << " (run it alone with ZELKOR_DIAGRAM_SEED=" << seed << ")";
        if (!failure.empty()) break;
    }
}

}  // namespace
}  // namespace zelkor::testing
