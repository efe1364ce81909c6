// Picture1, the on-screen McCabe-Thiele diagram: a one-pixel black border
// around a drawing surface whose picture persists between calculations (it
// is painted from a backing image), with the four point markers Label2(0..3),
// the error label LblERROR and the coordinate read-out LblCOOR on top. The
// markers, the labels and the mouse positions use pixels of the surface,
// inside the border, as the drawing does; the plot geometry uses the outer size.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>

class QMouseEvent;

namespace zelkor {

class DiagramView : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMarkerCount =
        4;  // Label2(0) bottoms, (1) q-point, (2) distillate, (3) feed
    static constexpr int kMarkerSize = 12;  // pixels, square

    explicit DiagramView(QWidget* parent = nullptr);

    // The drawing surface inside the border; parent of markers and labels.
    QWidget* Surface() const { return surface_; }

    // The drawing, the size of the surface. Draw on it, then RefreshPicture.
    QImage& BackingImage();
    void RefreshPicture();
    // Clears the drawing to the picture's background colour.
    void ClearPicture();

    QLabel* Marker(int index) const { return markers_.at(index); }
    // Left and Top of marker `index` as last placed, pixels of the surface;
    // fractional, as the drags compute them (the widget shows them rounded).
    double MarkerLeft(int index) const { return markerLeft_.at(index); }
    double MarkerTop(int index) const { return markerTop_.at(index); }
    void PlaceMarker(int index, double left, double top);
    // Places marker `index` with its centre on the surface pixel (x, y).
    void CentreMarkerOn(int index, double x, double y);

    QLabel* LblERROR() const { return errorLabel_; }
    QLabel* LblCOOR() const { return coordinateLabel_; }

  signals:
    // Mouse events of the surface (Picture1_MouseDown, _MouseMove, _MouseUp,
    // _DblClick); positions are surface pixels.
    void SurfaceMousePressed(QMouseEvent* event);
    void SurfaceMouseMoved(QMouseEvent* event);
    void SurfaceMouseReleased(QMouseEvent* event);
    void SurfaceDoubleClicked(QMouseEvent* event);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Fits the surface and the image to the current size; a hidden widget
    // gets no resize event until it is shown, but may already be drawn on.
    void MatchSurfaceToSize();

    QWidget* surface_;
    QImage image_;  // the persistent drawing, surface size
    std::array<QLabel*, kMarkerCount> markers_{};
    std::array<double, kMarkerCount> markerLeft_{};  // pixels of the surface
    std::array<double, kMarkerCount> markerTop_{};   // pixels of the surface
    QLabel* errorLabel_;
    QLabel* coordinateLabel_;
};

}  // namespace zelkor
