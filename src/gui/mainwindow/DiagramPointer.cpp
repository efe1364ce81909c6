/*
 * Turns mouse activity on the diagram's marker labels and drawing surface into drag state,
 * input-box writes and recalculations. The constructor sends each marker label's press, move and
 * release through a MouseRouter by marker index, and the surface's mouse signals to the diagram
 * handlers. Pressing a marker stores a grab offset in the shared DragState. Each later move
 * subtracts that offset from the screen pointer, lets MoveMarker compute the new place and box
 * writes, applies them, then calls the recalculate callback. Surface moves and presses pass the
 * pointer and drag flags to the core functions and show the returned readout, pointer shape and
 * tooltip.
 */
#include "gui/mainwindow/DiagramPointer.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <utility>

#include "core/PlotFrame.h"
#include "gui/diagram/DiagramView.h"
#include "gui/mainwindow/DragState.h"
#include "gui/mainwindow/InputPanel.h"
#include "gui/mainwindow/MouseRouter.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

// An absent caption leaves the readout's text unchanged, but visibility is set on every call.
void ShowReadout(QLabel* readout, const ReadoutUpdate& update) {
    if (update.caption) readout->setText(QString::fromStdString(*update.caption));
    readout->setVisible(update.visible);
}

// The pointer and the tooltip of the diagram; both stay untouched when they
// already show what is asked, since every pointer move comes through here.
void ShowPointer(QWidget* picture, PointerShape pointer) {
    // Keep leaves the cursor alone; Default only unsets a cursor the widget set itself;
    // SizeVertical sets it only when no cursor or another shape is set.
    switch (pointer) {
        case PointerShape::Keep:
            return;
        case PointerShape::Default:
            if (picture->testAttribute(Qt::WA_SetCursor)) picture->unsetCursor();
            return;
        case PointerShape::SizeVertical:
            if (!picture->testAttribute(Qt::WA_SetCursor) ||
                picture->cursor().shape() != Qt::SizeVerCursor)
                picture->setCursor(Qt::SizeVerCursor);
            return;
    }
}

void ShowTooltip(QWidget* picture, const std::optional<std::string>& tooltip) {
    // A missing tooltip keeps the current one, while an empty string clears it.
    if (!tooltip) return;
    const QString text = QString::fromStdString(*tooltip);
    if (picture->toolTip() != text) picture->setToolTip(text);
}

}  // namespace

// The referenced objects must outlive this one; recalculate_ runs after each change written to the
// input panel.
DiagramPointer::DiagramPointer(QObject* parent, DiagramView& diagram, InputPanel& panel,
                               DragState& drag, const ProgramState& state,
                               const LookupTables& lookup, std::function<void()> recalculate)
    : QObject(parent),
      diagram_(diagram),
      panel_(panel),
      drag_(drag),
      state_(state),
      lookup_(lookup),
      recalculate_(std::move(recalculate)) {
    auto* router = new MouseRouter(this, [this](int index, MouseAction action) {
        // The index is the marker's position in kAllMarkers, the same one passed to Watch below;
        // at() throws for an index outside it.
        const Marker marker = kAllMarkers.at(index);
        switch (action) {
            case MouseAction::Press:
                PressMarker(marker);
                break;
            case MouseAction::Move:
                DragMarker(marker);
                break;
            case MouseAction::Release:
                ReleaseMarker();
                break;
        }
    });
    for (Marker marker : kAllMarkers) router->Watch(diagram_.MarkerLabel(marker), IndexOf(marker));

    connect(&diagram_, &DiagramView::SurfaceMousePressed, this, [this](QMouseEvent* event) {
        PressDiagram(event->position().x(), event->position().y());
    });
    connect(&diagram_, &DiagramView::SurfaceMouseMoved, this, [this](QMouseEvent* event) {
        MoveOverDiagram(event->position().x(), event->position().y());
    });
    connect(&diagram_, &DiagramView::SurfaceMouseReleased, this,
            [this](QMouseEvent*) { ReleaseDiagram(); });
}

void DiagramPointer::PressMarker(Marker marker) {
    drag_.draggingControl = true;
    const QPoint screen = QCursor::pos();
    // Screen offset from the marker's top-left to the pointer, so later moves keep the grabbed
    // point under the pointer: a pointer at x 500 over a marker whose left is 480 gives 20.
    drag_.grabOffsetX = screen.x() - diagram_.MarkerLeft(marker);
    drag_.grabOffsetY = screen.y() - diagram_.MarkerTop(marker);
}

void DiagramPointer::DragMarker(Marker marker) {
    // Moves that arrive without a preceding press change nothing.
    if (!drag_.draggingControl) return;
    const QLabel* label = diagram_.MarkerLabel(marker);
    const MarkerRectangle current{diagram_.MarkerLeft(marker), diagram_.MarkerTop(marker),
                                  static_cast<double>(label->width()),
                                  static_cast<double>(label->height())};
    const QPoint screen = QCursor::pos();
    // The wanted top-left is the pointer minus the grab offset; MoveMarker returns the position to
    // use, the readout and the box writes.
    const MarkerMove move =
        MoveMarker(marker, current, screen.x() - drag_.grabOffsetX, screen.y() - drag_.grabOffsetY,
                   diagram_.Frame(), panel_.FractionTexts(), state_.decimalSymbol.toStdString());

    ShowReadout(diagram_.CoordinateReadout(), move.readout);
    diagram_.PlaceMarker(marker, move.left, move.top);
    // The q-point writes q, then R; each write re-places the knobs.
    for (const BoxWrite& write : move.writes) panel_.Write(write);
    // One recalculation per move, after all of its writes.
    recalculate_();
}

// Release does not recalculate, because the last move already did.
void DiagramPointer::ReleaseMarker() { drag_.draggingControl = false; }

CurveContext DiagramPointer::Curve(const std::string& alpha,
                                   const std::string& decimalSymbol) const {
    return CurveContext{state_.tableMode, &lookup_, alpha, state_.language, decimalSymbol};
}

void DiagramPointer::MoveOverDiagram(double x, double y) {
    const std::string alpha = panel_.Box(InputBox::Alpha)->text().toStdString();
    const std::string decimalSymbol = state_.decimalSymbol.toStdString();
    const DiagramMove move =
        zelkor::MoveOverDiagram(x, y, diagram_.Frame(), drag_.draggingControl, drag_.draggingCurve,
                                Curve(alpha, decimalSymbol));

    ShowReadout(diagram_.CoordinateReadout(), move.readout);
    // Refreshed from the core's result on every move over the surface.
    drag_.overTableCurve = move.overTableCurve;
    // The panel changes and the diagram recalculates only when the move produced an alpha write.
    if (move.alphaWrite) {
        panel_.Write(*move.alphaWrite);
        recalculate_();
    }
    ShowPointer(&diagram_, move.pointer);
    ShowTooltip(&diagram_, move.tooltip);
}

void DiagramPointer::PressDiagram(double x, double y) {
    const std::string alpha = panel_.Box(InputBox::Alpha)->text().toStdString();
    const std::string decimalSymbol = state_.decimalSymbol.toStdString();
    const DiagramPress press = PressOnDiagram(x, y, diagram_.Frame(), Curve(alpha, decimalSymbol));
    // A press can start a curve drag but never ends one; only ReleaseDiagram clears the flag.
    if (press.startCurveDrag) drag_.draggingCurve = true;
    ShowPointer(&diagram_, press.pointer);
    ShowTooltip(&diagram_, press.tooltip);
}

void DiagramPointer::ReleaseDiagram() {
    drag_.draggingCurve = false;
    ShowPointer(&diagram_, PointerShape::Default);
    // An empty string, not a missing one, so the tooltip is cleared.
    ShowTooltip(&diagram_, std::string());
}

}  // namespace zelkor
