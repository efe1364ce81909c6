// Mouse events as the desktop delivers them to a pressed control: the pointer
// first moves to the screen position (the drags read it back from there),
// then the control gets the event with `button` pressed, moved or released.
// And a plain click on a widget.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace zelkor::testing {

inline void SendMouseAt(QWidget* control, QEvent::Type type, QPoint screen,
                        Qt::MouseButton button = Qt::LeftButton) {
    QCursor::setPos(screen);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, control->mapFromGlobal(QPointF(screen)), QPointF(screen), changed, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// A left click, press and release, at the point `inside` of `widget`; the
// pointer stays where it is.
inline void ClickAt(QWidget* widget, QPointF inside) {
    QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, widget->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

}  // namespace zelkor::testing
