// The diagram as a control surface: the four point markers dragged along
// the diagonal (xB, zF, xD) or freely above it (the q-point sets q and R),
// the equilibrium curve dragged to set alpha, the hover over the curve and
// the x-y read-out.
#pragma once

#include <QObject>
#include <functional>

#include "core/Controls.h"
#include "core/MarkerDrag.h"

namespace zelkor {

class DiagramView;
class InputPanel;
class ProgramState;
struct DragState;

class DiagramPointer : public QObject {
  public:
    // `recalculate` runs the window's calculation after every step that
    // writes a box.
    DiagramPointer(QObject* parent, DiagramView& diagram, InputPanel& panel, DragState& drag,
                   const ProgramState& state, const LookupTables& lookup,
                   std::function<void()> recalculate);

    // A marker's drag reads the pointer's screen position, so it goes on
    // when the pointer leaves the marker.
    void PressMarker(Marker marker);
    void DragMarker(Marker marker);
    void ReleaseMarker();

    // x, y: the pointer in pixels of the diagram's drawing surface.
    void PressDiagram(double x, double y);
    void MoveOverDiagram(double x, double y);
    void ReleaseDiagram();

  private:
    CurveContext Curve(const std::string& alpha, const std::string& decimalSymbol) const;

    DiagramView& diagram_;
    InputPanel& panel_;
    DragState& drag_;
    const ProgramState& state_;
    const LookupTables& lookup_;
    std::function<void()> recalculate_;
};

}  // namespace zelkor
