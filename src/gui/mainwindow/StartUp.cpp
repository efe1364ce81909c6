#include "gui/mainwindow/StartUp.h"

#include <QApplication>
#include <QStyleFactory>

#include "gui/help/LinkSettings.h"
#include "gui/help/SplashWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/Interaction.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Zelkor"));
    // One look on every desktop, close to the classic flat controls the
    // fixed pixel layout was drawn for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
}

void ReadStartSettings(ProgramState& state) {
    ReadInterfaceLanguage(state, CurrentSettingsStore());
    state.links = ReadLinkSettings(CurrentSettingsStore());
}

StartUp::StartUp(ProgramState& state) : state_(state) {}

StartUp::~StartUp() { delete splash_.data(); }

SplashWindow* StartUp::Splash() const { return splash_.data(); }

void StartUp::ShowSplash() {
    if (splash_ || window_) return;
    splash_ = new SplashWindow(state_.language, state_.links, [this] { ShowMainWindow(); });
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    splash_->show();
}

void StartUp::HandOverNow() {
    // Closing the splash runs the hand-over, as the timer, a click or a key do.
    if (splash_) splash_->close();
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
