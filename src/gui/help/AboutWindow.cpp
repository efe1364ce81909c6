/*
 * Shows the splash panel as a frameless modal dialog, centred on screen, that closes on any
 * non-modifier key or on a click on the panel outside its links.
 */
#include "gui/help/AboutWindow.h"

#include <QKeyEvent>

#include "gui/help/SplashPanel.h"
#include "gui/platform/Interaction.h"
#include "gui/widgets/CentreOnScreen.h"

namespace zelkor {

AboutWindow::AboutWindow(Interaction& interaction, QWidget* owner, Language language,
                         const LinkSettings& links, ProgramVersion version)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new SplashPanel(interaction, language, links, version, this);
    // A click on the panel's face ends the dialog through accept, just as a key does.
    panel_->SetCloseRequest([this] { accept(); });
    setFixedSize(panel_->size());
    CentreOnScreen(*this);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Modifier keys alone go to the base handler, so pressing Shift or Ctrl does not close the
    // window.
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
