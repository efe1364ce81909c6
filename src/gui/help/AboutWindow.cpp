#include "gui/help/AboutWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "gui/help/SplashPanel.h"
#include "gui/platform/Interaction.h"

namespace zelkor {

AboutWindow::AboutWindow(Interaction& interaction, QWidget* owner, Language language,
                         const LinkSettings& links, ProgramVersion version)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new SplashPanel(interaction, language, links, version, this);
    panel_->SetCloseRequest([this] { accept(); });
    setFixedSize(panel_->size());
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Every key closes it, Enter and Escape included.
    event->accept();
    accept();
}

void ShowAboutWindow(Interaction& interaction, QWidget* owner, Language language,
                     const LinkSettings& links) {
    AboutWindow about(interaction, owner, language, links);
    interaction.RunModal(about);
}

}  // namespace zelkor
