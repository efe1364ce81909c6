// The program's start: the splash hands over to the main window by its
// timer, a click, a key or HandOverNow, and the main window is built and
// loaded once, in the language the splash showed.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include "gui/help/SplashPanel.h"
#include "gui/help/SplashWindow.h"
#include "gui/mainwindow/ProjectDocument.h"
#include "gui/mainwindow/StartUp.h"
#include "support/MainWindowFixture.h"
#include "support/PointerEvents.h"
#include "support/TimerEvents.h"

namespace zelkor::testing {
namespace {

using StartUpTest = MainWindowFixture;

// The main windows that exist, shown or not.
int MainWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<MainWindow*>(widget) != nullptr;
    return count;
}

void PressKey(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(widget, &press);
}

void ClickTitle(QWidget* splash) {
    ClickAt(static_cast<SplashWindow*>(splash)->Panel()->FirstTitle(), QPointF(3, 3));
}

TEST_F(StartUpTest, TheTimerHandsOverToOneLoadedMainWindowAndTheSplashGoes) {
    State().language = Language::Spanish;
    StartUp startUp(State());
    startUp.ShowSplash();
    ASSERT_NE(startUp.Splash(), nullptr);
    EXPECT_TRUE(startUp.Splash()->isVisible());
    EXPECT_EQ(startUp.Splash()->Panel()->FirstTitle()->text(), "Software de Ingeniería Química");
    // The main window is built (and so loaded) only at the hand-over.
    EXPECT_EQ(startUp.Window(), nullptr);
    EXPECT_EQ(MainWindowCount(), 0);

    FireTimeout(startUp.Splash()->HandOverTimer());
    ASSERT_NE(startUp.Window(), nullptr);
    // The splash deletes itself once the events run.
    ASSERT_TRUE(WaitUntil([&] { return startUp.Splash() == nullptr; }));
    EXPECT_TRUE(startUp.Window()->isVisible());
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_EQ(startUp.Window()->Menu().help->title(), "Ay&uda");
    EXPECT_FALSE(startUp.Window()->Document().IsModified());

    // A second start request once the program runs changes nothing.
    MainWindow* const window = startUp.Window();
    startUp.ShowSplash();
    EXPECT_EQ(startUp.Splash(), nullptr);
    EXPECT_EQ(startUp.Window(), window);
    EXPECT_EQ(MainWindowCount(), 1);
}

struct HandOver {
    const char* name;
    void (*act)(StartUp& startUp);
};

class StartUpByUser : public StartUpTest, public ::testing::WithParamInterface<HandOver> {};

TEST_P(StartUpByUser, HandsOverAtOnceToOneMainWindow) {
    StartUp startUp(State());
    startUp.ShowSplash();
    ASSERT_NE(startUp.Splash(), nullptr);
    EXPECT_EQ(startUp.Window(), nullptr);

    GetParam().act(startUp);
    // No event processing needed: the main window is up before the splash goes.
    ASSERT_NE(startUp.Window(), nullptr);
    EXPECT_TRUE(startUp.Window()->isVisible());
    MainWindow* const window = startUp.Window();

    // The splash deletes itself; its timer, stopped, hands over nothing more.
    ASSERT_TRUE(WaitUntil([&] { return startUp.Splash() == nullptr; }));
    EXPECT_EQ(startUp.Window(), window);
    EXPECT_EQ(MainWindowCount(), 1);
    EXPECT_EQ(window->Menu().help->title(), "&Help");
}

INSTANTIATE_TEST_SUITE_P(
    KeyClickOrCaller, StartUpByUser,
    ::testing::Values(HandOver{"Key", [](StartUp& startUp) { PressKey(startUp.Splash()); }},
                      HandOver{"ClickOnATitle",
                               [](StartUp& startUp) { ClickTitle(startUp.Splash()); }},
                      HandOver{"HandOverNow", [](StartUp& startUp) { startUp.HandOverNow(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor::testing
