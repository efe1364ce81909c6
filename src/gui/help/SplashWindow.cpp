/*
 * Shows the splash panel in a frameless window, centred on the screen. The window closes when its
 * timer runs out, when a key is pressed that is not a modifier key, or when the panel requests it.
 * Each of these paths goes through close(), so the main-window callback runs in closeEvent before
 * the splash goes. The callback is emptied as it runs, so later closes show nothing again.
 */
#include "gui/help/SplashWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <utility>

#include "gui/help/SplashPanel.h"
#include "gui/widgets/CentreOnScreen.h"

namespace zelkor {

SplashWindow::SplashWindow(Interaction& interaction, Language language, const LinkSettings& links,
                           std::function<void()> showMainWindow, ProgramVersion version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      showMainWindow_(std::move(showMainWindow)) {
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new SplashPanel(interaction, language, links, version, this);
    // Routing the panel's request through close() gives it the same handover as the timer and the
    // keys.
    panel_->SetCloseRequest([this] { close(); });
    setFixedSize(panel_->size());
    CentreOnScreen(*this);

    handOverTimer_.setSingleShot(true);
    handOverTimer_.setInterval(kHandOverMilliseconds);
    QObject::connect(&handOverTimer_, &QTimer::timeout, this, [this] { close(); });
}

void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show requested by the program starts the timer and takes focus. A spontaneous show
    // from the window system does not.
    if (!event->spontaneous()) {
        handOverTimer_.start();
        activateWindow();
        setFocus();
    }
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // Keys for which IsModifierKey holds go to the base handler and leave the splash open.
    if (IsModifierKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    close();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // Stopping the timer keeps a pending timeout from closing the window again.
    handOverTimer_.stop();
    // The main window comes up before the splash goes, so the program never
    // stands without a window (which would end it).
    if (std::function<void()> show = std::exchange(showMainWindow_, nullptr)) show();
    event->accept();
}

}  // namespace zelkor
