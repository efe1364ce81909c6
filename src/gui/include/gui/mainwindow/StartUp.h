// The program's start after the language is chosen: the splash comes up
// modeless and, when it hands over (its timer, a click or a key), the main
// window is built, loaded and shown, once, while the splash is still on the
// screen; the splash then goes.
#pragma once

#include <QPointer>
#include <memory>

namespace zelkor {

class MainWindow;
class ProgramState;
class SplashWindow;

// The program's name, which names its settings, and its look; once the
// QApplication exists and before a setting is read or a widget is built.
void SetUpApplication();
// The entry routine's settings: the interface language, with Qt's own texts in
// it, and the links.
void ReadStartSettings(ProgramState& state);

class StartUp {
  public:
    // `state` holds the interface language and the links; it outlives this.
    explicit StartUp(ProgramState& state);
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // Shows the splash (the entry routine's last step); the event loop does
    // the rest.
    void ShowSplash();

    // Hands over now, as a click on the splash does, without waiting for the
    // splash's timer; nothing once it handed over.
    void HandOverNow();

    // The splash until it has gone after the hand-over, else null.
    SplashWindow* Splash() const;
    // The main window once the splash handed over, else null.
    MainWindow* Window() const { return window_.get(); }

  private:
    void ShowMainWindow();

    ProgramState& state_;
    std::unique_ptr<MainWindow> window_;
    QPointer<SplashWindow> splash_;  // deletes itself once closed
};

}  // namespace zelkor
