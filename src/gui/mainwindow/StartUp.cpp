#include "gui/mainwindow/StartUp.h"

#include "gui/help/SplashWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

StartUp::StartUp(ProgramState& state) : state_(state) {}

StartUp::~StartUp() { delete splash_.data(); }

SplashWindow* StartUp::Splash() const { return splash_.data(); }

void StartUp::ShowSplash() {
    if (splash_ || window_) return;
    splash_ = new SplashWindow(state_.language, state_.links, [this] { ShowMainWindow(); });
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    splash_->show();
}

void StartUp::ShowMainWindow() {
    // The splash runs this once; building the window loads it.
    if (window_) return;
    window_ = std::make_unique<MainWindow>(state_);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace zelkor
