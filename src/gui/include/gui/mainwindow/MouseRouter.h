// Hands the presses, moves and releases of the controls it watches to one
// handler with the control's index, and keeps them from reaching the
// controls underneath (a knob's moves are not the panel's, a marker's press
// is not the diagram's). A double-click's second press counts as a press.
#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

class QEvent;

namespace zelkor {

// What a watched control's mouse did.
enum class MouseAction { Press, Move, Release };

class MouseRouter final : public QObject {
  public:
    using Handler = std::function<void(int index, MouseAction action)>;

    MouseRouter(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

    // Routes the mouse events of `control` as those of `index`.
    void Watch(QObject* control, int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Handler handler_;
    std::vector<std::pair<QObject*, int>> controls_;  // watched control and its index
};

}  // namespace zelkor
