/*
 * Routes the mouse presses, moves and releases of registered controls to one handler as index and
 * action pairs, through an event filter that each control installs at registration.
 */
#include "gui/mainwindow/MouseRouter.h"

#include <QEvent>

namespace zelkor {

void MouseRouter::Watch(QObject* control, int index) {
    controls_.emplace_back(control, index);
    control->installEventFilter(this);
}

bool MouseRouter::eventFilter(QObject* watched, QEvent* event) {
    MouseAction action;
    // A double click counts as a press, and a matched event is swallowed, so the watched control
    // never handles these mouse events itself.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            action = MouseAction::Press;
            break;
        case QEvent::MouseMove:
            action = MouseAction::Move;
            break;
        case QEvent::MouseButtonRelease:
            action = MouseAction::Release;
            break;
        default:
            return QObject::eventFilter(watched, event);
    }
    // A control registered twice reports only its first index.
    for (const auto& [control, index] : controls_) {
        if (control == watched) {
            handler_(index, action);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelkor
