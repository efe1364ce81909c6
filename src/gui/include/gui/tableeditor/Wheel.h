// The table editor's mouse-wheel hook: while installed, every wheel event
// aimed at the editor or one of its controls is taken from the controls and
// handed to the editor's scrolling, so that one event scrolls the grid by
// exactly one row (the scroll bar would take three rows on its own).
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace zelkor {

class WheelHook final : public QObject {
  public:
    // `scroll` gets the vertical turn of each wheel event that turns the
    // wheel: positive when turned away from the user, negative towards.
    // `window` outlives the hook.
    WheelHook(QWidget& window, std::function<void(int rotation)> scroll);

    // Watches the window and every control in it (WheelHook); a hook
    // already installed stays as it is, so only the first activation after
    // loading installs it.
    void Install();
    // Stops watching (WheelUnhook), whether or not it is installed.
    void Remove();
    bool Installed() const { return installed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::function<void(int rotation)> scroll_;
    bool installed_ = false;  // WheelActivo
};

}  // namespace zelkor
