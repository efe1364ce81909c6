// The on-screen McCabe-Thiele diagram (Picture1): a one-pixel black border
// around a drawing surface whose picture persists between calculations (the
// view keeps it in an image of its own and paints from it), with the four
// point markers, the error label and the coordinate read-out on top. The
// markers, the labels and the mouse positions use pixels of the surface,
// inside the border, as the drawing does; the plot geometry uses the outer size.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <optional>

#include "core/Calculation.h"
#include "core/Controls.h"
#include "core/PlotFrame.h"
#include "gui/diagram/DiagramRenderer.h"

class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace zelkor {

class DiagramView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMarkerSize = 12;  // pixels, square

    explicit DiagramView(QWidget* parent = nullptr);

    // The drawing surface inside the border; parent of markers and labels.
    QWidget* Surface() const { return surface_; }
    // Mole fractions to pixels of the surface, for the view's outer size.
    PlotFrame Frame() const;

    // Draws the diagram of `outcome` afresh at the view's current size. The
    // drawing itself waits for the event loop (or for Image(), or a paint),
    // so that runs in quick succession, as at start-up, draw only the last;
    // `outcome` must stay unchanged until then (see FinishDrawing).
    void Draw(const CalculationOutcome& outcome, const DiagramTexts& texts);
    // Takes in a drawing that Draw left waiting (a copy of its outcome, so
    // the caller may rewrite its own afterwards) and asks for a repaint;
    // nothing when none waits. The surface paints it straight onto the
    // screen; the image is drawn from the copy when Image() is read.
    void FinishDrawing() const;
    // Clears the drawing to the picture's background colour.
    void ClearPicture();
    // The drawing as last drawn or cleared, the size of the surface.
    const QImage& Image() const;

    QLabel* MarkerLabel(Marker marker) const { return markers_.at(IndexOf(marker)); }  // Label2(i)
    // Left and Top of a marker as last placed, pixels of the surface;
    // fractional, as the drags compute them (the widget shows them rounded).
    double MarkerLeft(Marker marker) const { return markerLeft_.at(IndexOf(marker)); }
    double MarkerTop(Marker marker) const { return markerTop_.at(IndexOf(marker)); }
    void PlaceMarker(Marker marker, double left, double top);
    // Places a marker with its centre on the surface pixel (x, y).
    void CentreMarkerOn(Marker marker, double x, double y);

    // The surface's paint: the drawing taken in last, straight onto the
    // screen when the whole surface is painted, else copied from the image.
    void PaintSurface(QWidget* surface, const QPaintEvent& event) const;

    QLabel* ErrorLabel() const { return errorLabel_; }              // LblERROR
    QLabel* CoordinateReadout() const { return coordinateLabel_; }  // LblCOOR

  signals:
    // Mouse events of the surface; positions are surface pixels.
    void SurfaceMousePressed(QMouseEvent* event);
    void SurfaceMouseMoved(QMouseEvent* event);
    void SurfaceMouseReleased(QMouseEvent* event);
    void SurfaceDoubleClicked(QMouseEvent* event);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The screen target at the view's current size and the desktop's colours.
    DiagramTarget ScreenTarget() const;
    // Draws the drawing taken in last on `painter`, whose device is the
    // surface or an image of its size.
    void DrawTakenIn(QPainter& painter) const;
    // Fits the surface and the image to the current size; a hidden widget
    // gets no resize event until it is shown, but may already be drawn on.
    void MatchSurfaceToSize();
    // Blanks the image to the picture's background: the image is made only
    // when read, so a blank one waits as its size and colour.
    void BlankImage(QSize size) const;

    QWidget* surface_;
    // The drawing as it stands: members the waiting drawing updates, so
    // that Image() and the paint, which are const, can finish it.
    mutable QImage image_;     // the persistent drawing, surface size (see imageBehind_)
    mutable QSize imageSize_;  // the image's size, made or not
    mutable std::optional<QColor> blank_;  // the image is blank in this colour, not made yet
    mutable const CalculationOutcome* waitingOutcome_ = nullptr;  // a drawing waits
    mutable DiagramTexts waitingTexts_;
    // The drawing taken in last, which image_ does not show yet.
    mutable CalculationOutcome shownOutcome_;
    mutable DiagramTexts shownTexts_;
    mutable bool imageBehind_ = false;  // image_ lags the drawing taken in
    // Where the drawing taken in last can touch the surface; none after a
    // clear or a resize, when the next drawing repaints the whole surface.
    mutable std::optional<ScreenDrawingExtent> shownExtent_;
    // Set while the drawing taken in last waits to be measured, on the
    // target it was drawn for; shownExtent_ is then empty.
    mutable std::optional<DiagramTarget> unmeasuredTarget_;
    bool drawingPosted_ = false;  // the event loop will finish the drawing
    std::array<QLabel*, kMarkerCount> markers_{};
    std::array<double, kMarkerCount> markerLeft_{};  // pixels of the surface
    std::array<double, kMarkerCount> markerTop_{};   // pixels of the surface
    QLabel* errorLabel_;
    QLabel* coordinateLabel_;
};

}  // namespace zelkor
