// The seven slider knobs of the input panel: dragging a knob along its track
// writes the value of its position into the slider's box and recalculates;
// the boxes' change handling puts every knob back where the values say.
#include <QCursor>
#include <QLabel>
#include <cmath>

#include "gui/mainwindow/PointerDragSupport.h"
#include "core/SliderMath.h"
#include "gui/widgets/TextBox.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

void FormMain::ConnectSliderKnobs() {
    for (int i = 0; i < kSliderCount; ++i) knobLeft_[i] = static_cast<float>(Image2(i)->x());

    // The knobs keep the exact positions the values give, so that a press
    // takes its grab offset from where the knob really stands.
    SetKnobPlacer([this](const KnobPlacement& placement) {
        for (int i = 0; i < kSliderCount; ++i) {
            if (const std::optional<float> left = placement.knobLeft[i]) {
                knobLeft_[i] = *left;
                Image2(i)->move(static_cast<int>(std::lround(*left)), Image2(i)->y());
            }
        }
    });

    auto* router = new MouseRouter(this, [this](int index, MouseAction action) {
        switch (action) {
            case MouseAction::Press:
                Image2_MouseDown(index);
                break;
            case MouseAction::Move:
                Image2_MouseMove(index);
                break;
            case MouseAction::Release:
                Image2_MouseUp(index);
                break;
        }
    });
    for (int i = 0; i < kSliderCount; ++i) router->Watch(Image2(i), i);
}

void FormMain::Image2_MouseDown(int index) {
    pointer_.Arrastrando = true;
    const QPoint screen = QCursor::pos();
    pointer_.DesfaseX = screen.x() - static_cast<double>(knobLeft_.at(index));
    pointer_.DesfaseY = screen.y() - Image2(index)->y();
}

void FormMain::Image2_MouseMove(int index) {
    if (!pointer_.Arrastrando) return;
    // The track the knob placement uses too, so a written value puts the
    // knob back where the pointer left it.
    const SliderTrack& track = kSliderTracks.at(index);
    const float left = ClampKnobLeft(track, QCursor::pos().x() - pointer_.DesfaseX);
    knobLeft_[index] = left;
    Image2(index)->move(static_cast<int>(std::lround(left)), Image2(index)->y());

    const std::optional<BoxWrite> write =
        SliderDragValue(index, left, track, FractionTexts(*this), Text(7)->text().toStdString(),
                        state_.decimalSymbol.toStdString());
    if (write) WriteInputBox(*this, *write);
    Recalculate(DiagramPicture::Picture1);
}

void FormMain::Image2_MouseUp(int) { pointer_.Arrastrando = false; }

}  // namespace zelkor
