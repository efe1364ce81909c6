// The seven slider knobs of the input panel: dragging a knob along its track
// writes the value of its position into the slider's box and recalculates;
// the boxes' change handling puts every knob back where the values say.
#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "core/Controls.h"
#include "core/SliderMath.h"

namespace zelkor {

class InputPanel;
class ProgramState;
struct DragState;

// Places the seven knobs as PlaceKnobs computed them.
using KnobPlacer = std::function<void(const KnobPlacement& placement)>;

class SliderDrag : public QObject {
  public:
    // `recalculate` runs the window's calculation after every drag step.
    SliderDrag(QObject* parent, InputPanel& panel, DragState& drag, const ProgramState& state,
               std::function<void()> recalculate);

    // The drags read the pointer's screen position, so they go on when it
    // leaves the knob.
    void Press(Slider slider);
    void Move(Slider slider);
    void Release();

    // Re-places the knobs for the values in the boxes and writes the feed's
    // thermal state in the interface language.
    void PlaceKnobs();
    // Takes over placing the knobs (the default keeps each knob's exact,
    // fractional position and shows it rounded to the pixel).
    void SetKnobPlacer(KnobPlacer placer) { knobPlacer_ = std::move(placer); }

    // Left of a knob as last placed, pixels of the panel (fractional; shown rounded).
    float KnobLeft(Slider slider) const { return knobLeft_.at(IndexOf(slider)); }

  private:
    void MoveKnob(Slider slider, float left);

    InputPanel& panel_;
    DragState& drag_;
    const ProgramState& state_;
    std::function<void()> recalculate_;
    KnobPlacer knobPlacer_;
    std::array<float, kSliderCount> knobLeft_{};  // exact Left of each knob, pixels
};

}  // namespace zelkor
