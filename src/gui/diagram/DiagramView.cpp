#include "gui/diagram/DiagramView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "gui/diagram/DiagramRenderer.h"
#include "gui/widgets/DesignFonts.h"

namespace zelkor {

namespace {

QColor PictureBackground() { return QGuiApplication::palette().color(QPalette::Base); }

// The drawing surface: paints the diagram and nothing else (see PaintSurface).
class DiagramSurface : public QWidget {
  public:
    DiagramSurface(QWidget* parent, DiagramView& view) : QWidget(parent), view_(view) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent* event) override { view_.PaintSurface(this, *event); }

  private:
    DiagramView& view_;
};

// A label that fills its own background in its paint event. Qt takes a child
// that fills its background automatically for opaque and cuts it out of the
// surface's paint region; the clip that leaves would make every repaint of
// the surface blend the image span by span (on worker threads) instead of
// copying it straight.
class FilledLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.fillRect(rect(), palette().brush(backgroundRole()));
        }
        QLabel::paintEvent(event);
    }
};

QLabel* MakeLabel(QWidget* parent, const QFont& font, QColor text, QColor background) {
    auto* label = new FilledLabel(parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->hide();
    return label;
}

}  // namespace

DiagramView::DiagramView(QWidget* parent)
    : QWidget(parent), surface_(new DiagramSurface(this, *this)) {
    surface_->installEventFilter(this);

    // Bottoms, q-point, distillate, feed; the q-point moves freely, the
    // others along the diagonal, which their pointers show.
    const QColor colours[kMarkerCount] = {QColor(96, 96, 240), QColor(0, 160, 0), QColor(192, 0, 0),
                                          QColor(255, 128, 0)};
    const Qt::CursorShape pointers[kMarkerCount] = {Qt::SizeBDiagCursor, Qt::CrossCursor,
                                                    Qt::SizeBDiagCursor, Qt::SizeBDiagCursor};
    for (int i = 0; i < kMarkerCount; ++i) {
        QLabel* marker = MakeLabel(surface_, font(), colours[i], colours[i]);
        marker->resize(kMarkerSize, kMarkerSize);
        marker->setCursor(pointers[i]);
        markers_[i] = marker;
    }

    errorLabel_ =
        MakeLabel(surface_, ArialFont(9.75, true), QColor(192, 0, 0), QColor(223, 242, 255));
    errorLabel_->setGeometry(3, 3, 100, 17);

    coordinateLabel_ = MakeLabel(surface_, ArialFont(9), QColor(64, 64, 64), QColor(239, 239, 239));
    coordinateLabel_->setGeometry(38, 53, 288, 17);
}

PlotFrame DiagramView::Frame() const { return PlotFrame::ForPicture(width(), height()); }

void DiagramView::Draw(const CalculationOutcome& outcome, const DiagramTexts& texts) {
    MatchSurfaceToSize();
    const bool visible = surface_->isVisible();
    // The drawing before this one, whose measuring waited for one to follow
    // it, is measured before this one replaces it.
    if (visible && unmeasuredTarget_)
        shownExtent_.emplace(*unmeasuredTarget_, shownOutcome_, shownTexts_, *surface_,
                             caches_.texts);
    unmeasuredTarget_.reset();
    drawingShown_ = true;
    shownOutcome_ = outcome;
    shownTexts_ = texts;
    imageCurrent_ = false;
    // While only the lines and the staircase move (a knob drag), the screen
    // needs repainting only where the drawing before and this one differ.
    // Nothing to compare with (the start, a clear, a hidden surface, which
    // is painted whole once it shows): the whole surface repaints, and this
    // drawing is measured only if another follows.
    if (!visible || !shownExtent_) {
        shownExtent_.reset();
        unmeasuredTarget_ = ScreenTarget();
        surface_->update();
        return;
    }
    ScreenDrawingExtent extent(ScreenTarget(), shownOutcome_, shownTexts_, *surface_,
                               caches_.texts);
    const std::optional<QRegion> changed = extent.ChangedSince(*shownExtent_);
    if (changed) {
        surface_->update(*changed);
    } else {
        surface_->update();
    }
    shownExtent_ = std::move(extent);
}

const QImage& DiagramView::Image() {
    UpdateImage();
    return image_;
}

void DiagramView::UpdateImage() {
    if (imageCurrent_) return;
    if (image_.size() != imageSize_) image_ = QImage(imageSize_, QImage::Format_RGB32);
    if (drawingShown_) {
        QPainter painter(&image_);
        DrawDiagram(painter, ScreenTarget(), shownOutcome_, shownTexts_, caches_);
    } else {
        image_.fill(background_);
    }
    imageCurrent_ = true;
}

DiagramTarget DiagramView::ScreenTarget() const {
    const QPalette palette = QGuiApplication::palette();
    DiagramTarget target;
    target.kind = DrawingTarget::Screen;
    target.outerWidth = width();
    target.outerHeight = height();
    target.foreground = palette.color(QPalette::Text);
    target.background = palette.color(QPalette::Base);
    return target;
}

// A drawing the image does not show yet goes straight onto the screen, kept
// to the repainted region by the paint's clip: the same pixels as drawing it
// into the image and copying them, without the copy. That holds while the
// region reaches the surface's first and last pixel (the painter cuts thick
// lines at the clip's bounds), as the regions of a changed drawing do; else
// the image is drawn (before the paint, see eventFilter) and copied.
DiagramView::SurfacePaint DiagramView::PaintFor(const QRegion& region) const {
    const QRect whole = surface_->rect();
    if (!imageCurrent_ && imageSize_ == whole.size()) {
        if (!drawingShown_) return SurfacePaint::Blank;
        if (region.contains(whole.topLeft()) && region.contains(whole.bottomRight()))
            return SurfacePaint::Straight;
    }
    return SurfacePaint::FromImage;
}

void DiagramView::PaintSurface(QWidget* surface, const QPaintEvent& event) {
    QPainter painter(surface);
    const QRegion& region = event.region();
    switch (PaintFor(region)) {
        case SurfacePaint::Straight: {
            const bool whole = QRegion(surface->rect()).subtracted(region).isEmpty();
            DrawDiagram(painter, ScreenTarget(), shownOutcome_, shownTexts_, caches_,
                        whole ? QRegion() : region);
            return;
        }
        case SurfacePaint::Blank:
            painter.fillRect(event.rect(), background_);
            return;
        case SurfacePaint::FromImage:
            // The image covers the surface (both follow the view's size), so
            // it is copied straight, in the backing store's own format.
            if (image_.size() != surface->size())
                painter.fillRect(event.rect(), PictureBackground());
            painter.drawImage(event.rect(), image_, event.rect());
            return;
    }
}

void DiagramView::ClearPicture() {
    MatchSurfaceToSize();
    drawingShown_ = false;
    background_ = PictureBackground();
    imageCurrent_ = false;
    shownExtent_.reset();
    unmeasuredTarget_.reset();
    surface_->update();
}

void DiagramView::PlaceMarker(Marker marker, double left, double top) {
    const int index = IndexOf(marker);
    markerLeft_.at(index) = left;
    markerTop_.at(index) = top;
    markers_.at(index)->move(static_cast<int>(std::lround(left)),
                             static_cast<int>(std::lround(top)));
}

void DiagramView::CentreMarkerOn(Marker marker, double x, double y) {
    const QLabel* label = MarkerLabel(marker);
    PlaceMarker(marker, x - label->width() / 2.0, y - label->height() / 2.0);
}

void DiagramView::resizeEvent(QResizeEvent*) { MatchSurfaceToSize(); }

void DiagramView::MatchSurfaceToSize() {
    const QSize inner(std::max(1, width() - 2), std::max(1, height() - 2));
    surface_->setGeometry(1, 1, inner.width(), inner.height());
    if (imageSize_ == inner) return;
    // The calculation that follows every resize of the main window draws
    // the new size again. A made image of another size goes.
    imageSize_ = inner;
    if (!image_.isNull() && image_.size() != inner) image_ = QImage();
    drawingShown_ = false;
    background_ = PictureBackground();
    imageCurrent_ = false;
    shownExtent_.reset();
    unmeasuredTarget_.reset();
}

void DiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool DiagramView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_) {
        switch (event->type()) {
            case QEvent::Paint:
                // A region the paint copies from the image finds the image
                // drawn: it is drawn here when it does not show the drawing.
                if (PaintFor(static_cast<QPaintEvent*>(event)->region()) == SurfacePaint::FromImage)
                    UpdateImage();
                return false;
            case QEvent::MouseButtonPress:
                emit SurfaceMousePressed(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseMove:
                emit SurfaceMouseMoved(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonRelease:
                emit SurfaceMouseReleased(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonDblClick:
                emit SurfaceDoubleClicked(static_cast<QMouseEvent*>(event));
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelkor
