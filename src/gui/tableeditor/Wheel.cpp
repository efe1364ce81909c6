#include "gui/tableeditor/Wheel.h"

#include <QWheelEvent>
#include <QWidget>
#include <utility>

namespace zelkor {

WheelHook::WheelHook(QWidget& window, std::function<void(int rotation)> scroll)
    : window_(window), scroll_(std::move(scroll)) {}

void WheelHook::Install() {
    if (installed_) return;
    installed_ = true;
    window_.installEventFilter(this);
    // The controls would otherwise take the wheel for themselves first; a
    // window of its own that the editor owns (a message box) keeps its wheel.
    for (QWidget* control : window_.findChildren<QWidget*>())
        if (control->window() == &window_) control->installEventFilter(this);
}

void WheelHook::Remove() {
    installed_ = false;
    window_.removeEventFilter(this);
    for (QWidget* control : window_.findChildren<QWidget*>()) control->removeEventFilter(this);
}

bool WheelHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    // A tilt of the wheel, or a touchpad's begin and end markers, turn
    // nothing vertically: no row moves for them.
    const int rotation = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (rotation != 0) scroll_(rotation);
    return true;
}

}  // namespace zelkor
