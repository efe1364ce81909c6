// Pointer state that the knob drags, the marker drags and the curve drag
// share: only one of them runs at a time, and a move over the diagram
// ignores the curve while a knob or a marker is being dragged.
#pragma once

namespace zelkor {

struct DragState {
    bool draggingControl = false;  // a knob or a marker is being dragged
    double grabOffsetX = 0;        // pointer's screen x minus the pressed control's Left, pixels
    double grabOffsetY = 0;        // pointer's screen y minus the pressed control's Top, pixels
    bool draggingCurve = false;    // the equilibrium curve is being dragged
    bool overTableCurve =
        false;  // table mode: the pointer rests near the curve (the hover timer clears it)
};

}  // namespace zelkor
