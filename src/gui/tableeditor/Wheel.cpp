#include "gui/tableeditor/Wheel.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace zelkor {

namespace {

// Button and modifier bits of a wheel message's low word, as the desktop
// reports them (MK_LBUTTON ... MK_XBUTTON2).
int MouseKeysOf(const QWheelEvent& wheel) {
    int keys = 0;
    const Qt::MouseButtons buttons = wheel.buttons();
    if (buttons & Qt::LeftButton) keys |= 0x0001;
    if (buttons & Qt::RightButton) keys |= 0x0002;
    if (wheel.modifiers() & Qt::ShiftModifier) keys |= 0x0004;
    if (wheel.modifiers() & Qt::ControlModifier) keys |= 0x0008;
    if (buttons & Qt::MiddleButton) keys |= 0x0010;
    if (buttons & Qt::XButton1) keys |= 0x0020;
    if (buttons & Qt::XButton2) keys |= 0x0040;
    return keys;
}

// Watches the whole application for wheel events aimed at the hooked window
// or any of its controls. The scroll bar and the text boxes would otherwise
// scroll on their own (the scroll bar by three rows), so the event stops here.
class WheelEventFilter final : public QObject {
  public:
    explicit WheelEventFilter(QWidget* form) : QObject(form), form_(form) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !form_ || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* target = static_cast<QWidget*>(watched);
        if (target != form_ && !form_->isAncestorOf(target))
            return QObject::eventFilter(watched, event);
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A tilt of the wheel, or a touchpad's begin and end markers, turn
        // nothing vertically: no row moves for them.
        const int rotation = qBound(-32768, wheel->angleDelta().y(), 32767);
        if (rotation != 0) {
            const QPoint screen = wheel->globalPosition().toPoint();
            QMetaObject::invokeMethod(form_, "MouseWheel", Qt::DirectConnection,
                                      Q_ARG(int, MouseKeysOf(*wheel)), Q_ARG(int, rotation),
                                      Q_ARG(int, screen.x()), Q_ARG(int, screen.y()));
        }
        return true;
    }

  private:
    QPointer<QWidget> form_;
};

// One hook at a time for the whole program.
struct WheelState {
    bool installed = false;
    QPointer<QWidget> window;
    QPointer<WheelEventFilter> filter;  // takes the wheel events while hooked
};

WheelState& State() {
    static WheelState state;
    return state;
}

}  // namespace

void WheelHook(QWidget* frm) {
    WheelState& state = State();
    // A hooked window that went away without unhooking leaves no hook behind.
    if (state.installed && state.window) return;
    if (frm == nullptr || qApp == nullptr) return;
    WheelUnhook();
    state.installed = true;
    state.window = frm;
    // The filter is the window's child, so it goes with the window even if
    // the window should vanish without being unhooked.
    state.filter = new WheelEventFilter(frm);
    qApp->installEventFilter(state.filter);
}

void WheelUnhook() {
    WheelState& state = State();
    if (state.filter) {
        if (qApp != nullptr) qApp->removeEventFilter(state.filter);
        // Later, in case the unhook runs from inside a wheel event.
        state.filter->deleteLater();
    }
    state.filter = nullptr;
    state.window = nullptr;
    state.installed = false;
}

bool WheelHookInstalled() { return State().installed; }

QWidget* WheelHookWindow() { return State().window.data(); }

}  // namespace zelkor
