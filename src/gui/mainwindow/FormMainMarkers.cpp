// The diagram as a control surface: the four point markers dragged along
// the diagonal (xB, zF, xD) or freely above it (the q-point sets q and R),
// the equilibrium curve dragged to set alpha, the hover over the curve and
// the x-y read-out LblCOOR.
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

#include "gui/diagram/DiagramView.h"
#include "core/MarkerDrag.h"
#include "core/PlotFrame.h"
#include "gui/mainwindow/PointerDragSupport.h"
#include "gui/widgets/TextBox.h"
#include "gui/mainwindow/FormMain.h"
#include "gui/state/ProgramState.h"

namespace zelkor {

namespace {

// The caption is replaced only when one is given, but the visibility is always applied.
void ShowReadout(QLabel* readout, const ReadoutUpdate& update) {
    if (update.caption) readout->setText(QString::fromStdString(*update.caption));
    readout->setVisible(update.visible);
}

// The pointer and the tooltip of Picture1; both stay untouched when they
// already show what is asked, since every pointer move comes through here.
void ShowPointer(QWidget* picture, DiagramPointer pointer) {
    switch (pointer) {
        case DiagramPointer::Keep:
            return;
        case DiagramPointer::Default:
            // WA_SetCursor says whether the widget has its own cursor. The cursor is unset only
            // then, which avoids work on every move.
            if (picture->testAttribute(Qt::WA_SetCursor)) picture->unsetCursor();
            return;
        case DiagramPointer::SizeVertical:
            // The cursor is set only when it is missing or has a different shape.
            if (!picture->testAttribute(Qt::WA_SetCursor) ||
                picture->cursor().shape() != Qt::SizeVerCursor)
                picture->setCursor(Qt::SizeVerCursor);
            return;
    }
}

void ShowTooltip(QWidget* picture, const std::optional<std::string>& tooltip) {
    // nullopt leaves the tooltip alone. An empty string clears it, which is what Picture1_MouseUp
    // sends.
    if (!tooltip) return;
    const QString text = QString::fromStdString(*tooltip);
    if (picture->toolTip() != text) picture->setToolTip(text);
}

}  // namespace

void FormMain::ConnectDiagramPointer() {
    // A single router serves all the markers and passes each event on with the marker's index.
    auto* router = new MouseRouter(this, [this](int index, MouseAction action) {
        switch (action) {
            case MouseAction::Press:
                Label2_MouseDown(index);
                break;
            case MouseAction::Move:
                Label2_MouseMove(index);
                break;
            case MouseAction::Release:
                Label2_MouseUp(index);
                break;
        }
    });
    for (int i = 0; i < DiagramView::kMarkerCount; ++i) router->Watch(Label2(i), i);

    // position() is local to the widget, so the Picture1 handlers get coordinates inside the
    // picture.
    connect(picture1_, &DiagramView::SurfaceMousePressed, this, [this](QMouseEvent* event) {
        Picture1_MouseDown(event->position().x(), event->position().y());
    });
    connect(picture1_, &DiagramView::SurfaceMouseMoved, this, [this](QMouseEvent* event) {
        Picture1_MouseMove(event->position().x(), event->position().y());
    });
    connect(picture1_, &DiagramView::SurfaceMouseReleased, this,
            [this](QMouseEvent*) { Picture1_MouseUp(); });
}

void FormMain::Label2_MouseDown(int index) {
    pointer_.Arrastrando = true;
    const QPoint screen = QCursor::pos();
    // The offset between the cursor and the marker's corner stays fixed during the drag. With the
    // cursor at x 500 and the marker at 480 the offset is 20, so moving the cursor to 530 asks for
    // a left edge of 510.
    pointer_.DesfaseX = screen.x() - picture1_->MarkerLeft(index);
    pointer_.DesfaseY = screen.y() - picture1_->MarkerTop(index);
}

void FormMain::Label2_MouseMove(int index) {
    // Moves without a press are ignored. pointer_.Arrastrando is the same flag the slider knobs
    // use.
    if (!pointer_.Arrastrando) return;
    const PlotFrame frame(picture1_->width(), picture1_->height());
    const QLabel* marker = Label2(index);
    const MarkerRectangle current{picture1_->MarkerLeft(index), picture1_->MarkerTop(index),
                                  static_cast<double>(marker->width()),
                                  static_cast<double>(marker->height())};
    const QPoint screen = QCursor::pos();
    // MoveMarker decides the clamped position, the read-out and which boxes to write.
    const MarkerMove move =
        MoveMarker(index, current, screen.x() - pointer_.DesfaseX, screen.y() - pointer_.DesfaseY,
                   frame, FractionTexts(*this), state_.decimalSymbol.toStdString());

    ShowReadout(LblCOOR(), move.readout);
    picture1_->PlaceMarker(index, move.left, move.top);
    // The q-point writes q, then R; each write re-places the knobs.
    for (const BoxWrite& write : move.writes) WriteInputBox(*this, write);
    // The recalculation comes after the box writes, so the diagram and the other markers follow
    // the new values.
    Recalculate(DiagramPicture::Picture1);
}

void FormMain::Label2_MouseUp(int) { pointer_.Arrastrando = false; }

// This runs for every pointer move over the picture, whether hovering or dragging the curve.
void FormMain::Picture1_MouseMove(double X, double Y) {
    const PlotFrame frame(picture1_->width(), picture1_->height());
    const std::string alpha = Text(1)->text().toStdString();
    const std::string decimalSymbol = state_.decimalSymbol.toStdString();
    const CurveContext curve{state_.tableMode, &lookupTables_, alpha, state_.language,
                             decimalSymbol};
    const DiagramMove move =
        MoveOverDiagram(X, Y, frame, pointer_.Arrastrando, pointer_.ArrastrandoCurva, curve);

    ShowReadout(LblCOOR(), move.readout);
    // The hover flag is kept for Picture1_DblClick, which opens the table editor.
    pointer_.SobreCurvaTabla = move.SobreCurvaTabla;
    // Alpha is written only when the core returns a write, and then the diagram is recalculated.
    if (move.alphaWrite) {
        WriteInputBox(*this, *move.alphaWrite);
        Recalculate(DiagramPicture::Picture1);
    }
    ShowPointer(picture1_, move.pointer);
    ShowTooltip(picture1_, move.tooltip);
}

void FormMain::Picture1_MouseDown(double X, double Y) {
    const PlotFrame frame(picture1_->width(), picture1_->height());
    const std::string alpha = Text(1)->text().toStdString();
    const std::string decimalSymbol = state_.decimalSymbol.toStdString();
    const CurveContext curve{state_.tableMode, &lookupTables_, alpha, state_.language,
                             decimalSymbol};
    const DiagramPress press = PressOnDiagram(X, Y, frame, curve);
    // A press only starts the curve drag. Picture1_MouseUp ends it.
    if (press.startCurveDrag) pointer_.ArrastrandoCurva = true;
    ShowPointer(picture1_, press.pointer);
    ShowTooltip(picture1_, press.tooltip);
}

void FormMain::Picture1_MouseUp() {
    pointer_.ArrastrandoCurva = false;
    ShowPointer(picture1_, DiagramPointer::Default);
    // The empty string clears the tooltip, because ShowTooltip skips only a missing value.
    ShowTooltip(picture1_, std::string());
}

}  // namespace zelkor
