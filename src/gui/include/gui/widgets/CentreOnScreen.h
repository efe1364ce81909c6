// Places a window, frame included, in the middle of the screen its owner is
// on (the dialogs open centred also when the main window is their parent).
#pragma once

#include <QScreen>
#include <QWidget>

namespace zelkor {

inline void CentreOnScreen(QWidget& window) {
    QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : &window;
    QScreen* screen = owner->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    window.move(available.center() - QPoint(outer.width() / 2, outer.height() / 2) +
                (window.geometry().topLeft() - window.frameGeometry().topLeft()));
}

}  // namespace zelkor
