/*
 * Moves the panel's knobs with the pointer and turns each knob position into box text, then
 * recalculates. The knobs' float positions live in knobLeft_, and the constructor fills it from
 * the widgets' pixel positions. A MouseRouter sends each knob's press, move and release here by
 * slider index. Press stores the grab offset in the shared DragState. Move acts only while that
 * state says a control is being dragged: it clamps and places the knob, lets SliderDragValue
 * compute the box write from the fraction texts, Rmin and the decimal symbol, writes it and
 * recalculates. PlaceKnobs goes the other way, placing the knobs from the boxes' texts through
 * knobPlacer_.
 */
#include "gui/mainwindow/SliderDrag.h"

#include <QCursor>
#include <QLabel>
#include <cmath>
#include <utility>

#include "gui/mainwindow/DragState.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/MouseRouter.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

SliderDrag::SliderDrag(QObject* parent, InputPanel& panel, DragState& drag,
                       const ProgramState& state, std::function<void()> recalculate)
    : QObject(parent),
      panel_(panel),
      drag_(drag),
      state_(state),
      recalculate_(std::move(recalculate)) {
    for (Slider slider : kAllSliders)
        knobLeft_[IndexOf(slider)] = static_cast<float>(panel_.Knob(slider)->x());

    // The knobs keep the exact positions the values give, so that a press
    // takes its grab offset from where the knob really stands.
    knobPlacer_ = [this](const KnobPlacement& placement) {
        for (Slider slider : kAllSliders) {
            // A slider with no position in the placement keeps its knob where it stands.
            if (const std::optional<float> left = placement.knobLeft[IndexOf(slider)])
                MoveKnob(slider, *left);
        }
    };

    auto* router = new MouseRouter(this, [this](int index, MouseAction action) {
        // The index was given by IndexOf in Watch, so at() maps it back to the same slider.
        const Slider slider = kAllSliders.at(index);
        switch (action) {
            case MouseAction::Press:
                Press(slider);
                break;
            case MouseAction::Move:
                Move(slider);
                break;
            case MouseAction::Release:
                Release();
                break;
        }
    });
    for (Slider slider : kAllSliders) router->Watch(panel_.Knob(slider), IndexOf(slider));
}

void SliderDrag::MoveKnob(Slider slider, float left) {
    knobLeft_[IndexOf(slider)] = left;
    QLabel* knob = panel_.Knob(slider);
    // The widget takes the rounded pixel, for example 12.6 becomes 13, while knobLeft_ keeps 12.6
    // for the next grab offset.
    knob->move(static_cast<int>(std::lround(left)), knob->y());
}

void SliderDrag::Press(Slider slider) {
    drag_.draggingControl = true;
    const QPoint screen = QCursor::pos();
    // For example, with the pointer at 300 and the knob's left at 280.5 the offset is 19.5, so a
    // move to 310 asks for a left of 290.5 before clamping.
    drag_.grabOffsetX = screen.x() - static_cast<double>(KnobLeft(slider));
    drag_.grabOffsetY = screen.y() - panel_.Knob(slider)->y();
}

void SliderDrag::Move(Slider slider) {
    if (!drag_.draggingControl) return;
    // The track the knob placement uses too, so a written value puts the
    // knob back where the pointer left it.
    const SliderTrack& track = kSliderTracks.at(IndexOf(slider));
    const float left = ClampKnobLeft(track, QCursor::pos().x() - drag_.grabOffsetX);
    MoveKnob(slider, left);

    const std::optional<BoxWrite> write = SliderDragValue(
        slider, left, track, panel_.FractionTexts(),
        panel_.Box(InputBox::Rmin)->text().toStdString(), state_.decimalSymbol.toStdString());
    // With no write the boxes stay as they are, but the recalculation still runs.
    if (write) panel_.Write(*write);
    recalculate_();
}

void SliderDrag::Release() { drag_.draggingControl = false; }

void SliderDrag::PlaceKnobs() {
    const KnobPlacement placement =
        zelkor::PlaceKnobs(panel_.CalculationTexts(),
                           panel_.Box(InputBox::Rmin)->text().toStdString(), state_.language);
    if (knobPlacer_) knobPlacer_(placement);
    // The thermal-state caption keeps its text when the placement gives none.
    if (placement.thermalState) {
        panel_.Caption(PanelCaption::ThermalState)
            ->setText(QString::fromStdString(*placement.thermalState));
    }
}

}  // namespace zelkor
