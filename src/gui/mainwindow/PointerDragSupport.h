// Pieces shared by the main window's knob, marker and curve drags: routing a
// control's mouse events to its handler by index, writing the boxes a drag
// step computed, and reading the mole fractions the drags keep in order.
#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "core/Calculation.h"
#include "core/SliderMath.h"

class QEvent;

namespace zelkor {

class FormMain;

// What a watched control's mouse did.
enum class MouseAction { Press, Move, Release };

// Hands the presses, moves and releases of the controls it watches to one
// handler with the control's index, and keeps them from reaching the
// controls underneath (a knob's moves are not the panel's, a marker's press
// is not the diagram's). A double-click's second press counts as a press.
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

// Writes the text a drag computed into its input box; the box's change
// handling re-places the knobs before the drag recalculates.
void WriteInputBox(const FormMain& form, const BoxWrite& write);

// zF, xD and xB as their boxes hold them (the only inputs the drags read).
CalculationInputs FractionTexts(const FormMain& form);

}  // namespace zelkor
