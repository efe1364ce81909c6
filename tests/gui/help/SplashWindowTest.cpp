// The start-up splash: its face, and the hand-over to the main window by
// the timer, a key or a click, which shows the main window exactly once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include "gui/help/Logo.h"
#include "gui/help/SplashPanel.h"
#include "gui/help/SplashWindow.h"
#include "support/HelpFixture.h"
#include "support/TimerEvents.h"

namespace zelkor::testing {
namespace {

// MakeSplash gives each splash a main-window callback that only counts its calls in
// mainWindowShows_. Each test can then check how many hand-overs took place; interaction_ comes
// from HelpFixture.
class SplashWindowTest : public HelpFixture {
  protected:
    std::unique_ptr<SplashWindow> MakeSplash(Language language = Language::English,
                                             const LinkSettings& links = LinkSettings{}) {
        return std::make_unique<SplashWindow>(interaction_, language, links,
                                              [this] { ++mainWindowShows_; });
    }

    int mainWindowShows_ = 0;
};

// The size, the frameless flag, the Spanish and English texts, the label geometries and the face
// colour are all pinned, so any layout change fails here.
TEST_F(SplashWindowTest, TheFaceHasItsDesignSizeAndTexts) {
    const auto splash = MakeSplash(Language::Spanish);
    EXPECT_EQ(splash->size(), QSize(469, 319));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    const SplashPanel& panel = *splash->Panel();
    EXPECT_EQ(panel.FirstTitle()->text(), "Software de Ingeniería Química");
    EXPECT_EQ(panel.SecondTitle()->text(),
              "Número de platos teóricos para columnas de destilación fraccionada de mezclas "
              "binarias por el método McCabe-Thiele");
    EXPECT_EQ(panel.FirstTitle()->geometry(), QRect(22, 112, 426, 24));
    EXPECT_EQ(panel.Version()->geometry(), QRect(300, 218, 154, 18));
    EXPECT_EQ(panel.Logo()->geometry(), QRect(17, 14, 105, 49));
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(80, 128, 240));

    const auto english = MakeSplash(Language::English);
    EXPECT_EQ(english->Panel()->FirstTitle()->text(), "Chemical Engineering Software");
    EXPECT_EQ(english->Panel()->SecondTitle()->text(),
              "Number of theoretical plates for distillation columns of binary mixtures using "
              "McCabe-Thiele method");
}

TEST_F(SplashWindowTest, TheLogoIsDrawnWhenPainted) {
    // The face is built without drawing the logo; its paint draws it.
    const auto splash = MakeSplash();
    QWidget* logo = splash->Panel()->Logo();
    // grab() renders the logo widget. It is converted to RGB32 before being compared with
    // LogoImage built at the widget's device pixel ratio, so high-DPI screens give images of the
    // same size.
    const QImage painted = logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = LogoImage(logo->devicePixelRatioF());
    EXPECT_EQ(painted, expected);
}

// The minor number is printed as an integer without padding, so {2, 10} reads "2.10" and not
// "2.1". The constructor's fifth argument sets the version shown; without it,
// CurrentProgramVersion() is used.
TEST_F(SplashWindowTest, TheVersionLabelReadsMajorPointMinorInTheLanguage) {
    EXPECT_EQ(VersionText(Language::Spanish, {1, 7}), "Versión: 1.7");
    EXPECT_EQ(VersionText(Language::English, {1, 7}), "Version: 1.7");
    EXPECT_EQ(VersionText(Language::English, {2, 10}), "Version: 2.10");
    SplashWindow spanish(
        interaction_, Language::Spanish, LinkSettings{}, [] {}, ProgramVersion{1, 7});
    EXPECT_EQ(spanish.Panel()->Version()->text(), "Versión: 1.7");
    // Without a version given, the build's own.
    const auto built = MakeSplash(Language::English);
    EXPECT_EQ(built->Panel()->Version()->text(),
              VersionText(Language::English, CurrentProgramVersion()));
}

// The timer does not run at construction and starts only on show(): single-shot, 400 ms.
// FireTimeout triggers it without waiting. The later close() must not call the callback again.
TEST_F(SplashWindowTest, TheTimerHandsOverOnceAfterTheWindowCameUp) {
    const auto splash = MakeSplash();
    EXPECT_FALSE(splash->HandOverTimer().isActive());
    splash->show();
    EXPECT_TRUE(splash->HandOverTimer().isActive());
    EXPECT_TRUE(splash->HandOverTimer().isSingleShot());
    EXPECT_EQ(splash->HandOverTimer().interval(), 400);
    EXPECT_EQ(mainWindowShows_, 0);

    FireTimeout(splash->HandOverTimer());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->HandOverTimer().isActive());
    EXPECT_EQ(mainWindowShows_, 1);
    splash->close();
    EXPECT_EQ(mainWindowShows_, 1);
}

TEST_F(SplashWindowTest, AKeyHandsOverAtOnceAndTheTimerNoLongerRuns) {
    const auto splash = MakeSplash();
    splash->show();
    // A Shift press on its own is ignored.
    Press(splash.get(), Qt::Key_Shift);  // a modifier alone is no key press
    EXPECT_TRUE(splash->isVisible());
    Press(splash.get(), Qt::Key_A, "a");
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->HandOverTimer().isActive());
    EXPECT_EQ(mainWindowShows_, 1);
    // A key after the hand-over must not show the main window a second time.
    Press(splash.get(), Qt::Key_Space, " ");
    EXPECT_EQ(mainWindowShows_, 1);
}

// Clicks on child labels (the second title, the logo) hand over too. Both splashes share one
// counter, so it reaches 2.
TEST_F(SplashWindowTest, AClickOnTheFaceOrALabelHandsOverAtOnce) {
    const auto titleClicked = MakeSplash();
    titleClicked->show();
    Click(titleClicked->Panel()->SecondTitle());
    EXPECT_FALSE(titleClicked->isVisible());
    EXPECT_EQ(mainWindowShows_, 1);

    const auto logoClicked = MakeSplash();
    logoClicked->show();
    Click(logoClicked->Panel()->Logo());
    EXPECT_FALSE(logoClicked->isVisible());
    EXPECT_EQ(mainWindowShows_, 2);
}

// The callback reads the splash's visibility at the moment it runs. True there means the main
// window is shown before the splash hides.
TEST_F(SplashWindowTest, TheMainWindowIsShownBeforeTheSplashGoes) {
    bool splashVisibleAtHandOver = false;
    SplashWindow* splashPointer = nullptr;
    SplashWindow splash(interaction_, Language::English, LinkSettings{},
                        [&] { splashVisibleAtHandOver = splashPointer->isVisible(); });
    // The pointer is set after construction because the lambda captures it by reference and reads
    // it only when the hand-over runs.
    splashPointer = &splash;
    splash.show();
    Press(&splash, Qt::Key_Escape);
    EXPECT_TRUE(splashVisibleAtHandOver);
    EXPECT_FALSE(splash.isVisible());
}

// With ConfiguredLinks, a click on the web link opens the English home page through interaction_
// (recorded in openedUrls). It neither hands over nor hides the splash.
TEST_F(SplashWindowTest, ALinkClickOpensThePageAndKeepsTheSplash) {
    const auto splash = MakeSplash(Language::English, ConfiguredLinks());
    splash->show();
    Click(splash->Panel()->WebLink());
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(mainWindowShows_, 0);
    ASSERT_EQ(interaction_.openedUrls.size(), 1u);
    EXPECT_EQ(interaction_.openedUrls[0], "https://www.example.org/en/");
    splash->close();
}

}  // namespace
}  // namespace zelkor::testing
