// The start-up splash (FormSplash at start-up): a borderless window centred
// on the screen that hands over to the main window 400 ms after it came up,
// or at once on a click or a key. However it closes, it runs the hand-over
// callback, which shows the main window, exactly once.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "core/Language.h"
#include "gui/help/LinkSettings.h"
#include "gui/help/ProgramInfo.h"

namespace zelkor {

class Interaction;
class SplashPanel;

class SplashWindow : public QWidget {
  public:
    // Time from showing the splash to the hand-over, milliseconds.
    static constexpr int kHandOverMilliseconds = 400;

    // showMainWindow runs once, while the splash is still on the screen, so
    // the main window is up before the splash goes. The links open through
    // `interaction`, which outlives the splash.
    SplashWindow(Interaction& interaction, Language language, const LinkSettings& links,
                 std::function<void()> showMainWindow,
                 ProgramVersion version = CurrentProgramVersion());

    SplashPanel* Panel() const { return panel_; }
    // Timer1 of the splash: single shot, started when the window is shown.
    QTimer& HandOverTimer() { return handOverTimer_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    SplashPanel* panel_ = nullptr;
    QTimer handOverTimer_;
    std::function<void()> showMainWindow_;  // cleared once it ran
};

}  // namespace zelkor
