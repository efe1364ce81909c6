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
#include "gui/diagram/DiagramCaches.h"
#include "gui/diagram/DiagramRenderer.h"
#include "gui/diagram/ScreenDrawingExtent.h"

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

    // Draws the diagram of `outcome` afresh at the view's current size: keeps
    // a copy of it and asks for a repaint of the surface where the drawing
    // on the screen changes. The drawing itself waits for the paint (or for
    // Image()), so that runs in quick succession, as at start-up, draw only
    // the last.
    void Draw(const CalculationOutcome& outcome, const DiagramTexts& texts);
    // Clears the drawing to the picture's background colour.
    void ClearPicture();
    // The drawing as last drawn or cleared, the size of the surface; drawn
    // into the view's image first when the image does not show it yet.
    const QImage& Image();

    QLabel* MarkerLabel(Marker marker) const { return markers_.at(IndexOf(marker)); }  // Label2(i)
    // Left and Top of a marker as last placed, pixels of the surface;
    // fractional, as the drags compute them (the widget shows them rounded).
    double MarkerLeft(Marker marker) const { return markerLeft_.at(IndexOf(marker)); }
    double MarkerTop(Marker marker) const { return markerTop_.at(IndexOf(marker)); }
    void PlaceMarker(Marker marker, double left, double top);
    // Places a marker with its centre on the surface pixel (x, y).
    void CentreMarkerOn(Marker marker, double x, double y);

    // The surface's paint: the drawing taken in last, straight onto the
    // screen when the region reaches the surface's first and last pixel,
    // else copied from the image, which the surface's event filter draws
    // just before the paint when it does not show the drawing yet. The
    // picture (the drawing taken in, or the blank) never changes here, but
    // what is made from it does: the image, and the caches the drawing
    // fills as it goes (the texts laid out, the lower steps' pixels).
    // Drawing at the paint rather than in Draw is what lets runs in quick
    // succession draw only the last.
    void PaintSurface(QWidget* surface, const QPaintEvent& event);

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
    // How the surface paints a region.
    enum class SurfacePaint {
        Straight,   // the drawing taken in, painted onto the screen
        Blank,      // the picture's background, the image not made
        FromImage,  // copied from the image, which shows the picture
    };
    SurfacePaint PaintFor(const QRegion& region) const;
    // The screen target at the view's current size and the desktop's colours.
    DiagramTarget ScreenTarget() const;
    // Draws the picture into the image when the image does not show it.
    void UpdateImage();
    // Fits the surface and the image to the current size; a hidden widget
    // gets no resize event until it is shown, but may already be drawn on.
    // A new size starts blank.
    void MatchSurfaceToSize();

    QWidget* surface_;
    // The picture: the drawing taken in last, or blank in `background_`.
    bool drawingShown_ = false;
    CalculationOutcome shownOutcome_;
    DiagramTexts shownTexts_;
    QColor background_;
    // The picture as pixels, the size of the surface: made when first read
    // (or when a paint needs it), and left behind while the paints draw
    // the drawing straight onto the screen.
    QImage image_;
    QSize imageSize_;            // the surface's size, which the image has once made
    bool imageCurrent_ = false;  // image_ shows the picture
    // Where the drawing taken in last can touch the surface; none after a
    // clear or a resize, when the next drawing repaints the whole surface.
    std::optional<ScreenDrawingExtent> shownExtent_;
    // Set while the drawing taken in last waits to be measured (when one
    // follows it), on the target it was drawn for; shownExtent_ is then empty.
    std::optional<DiagramTarget> unmeasuredTarget_;
    // What the drawings keep for the next, the paints' among them.
    DiagramCaches caches_;
    std::array<QLabel*, kMarkerCount> markers_{};
    std::array<double, kMarkerCount> markerLeft_{};  // pixels of the surface
    std::array<double, kMarkerCount> markerTop_{};   // pixels of the surface
    QLabel* errorLabel_;
    QLabel* coordinateLabel_;
};

}  // namespace zelkor
