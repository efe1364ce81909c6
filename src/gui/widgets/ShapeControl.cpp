#include "gui/widgets/ShapeControl.h"

#include <QPainter>

namespace zelkor {

ShapeControl::ShapeControl(QWidget* parent, QColor borderColour, int borderWidth,
                           std::optional<QColor> fill)
    : QWidget(parent), borderColour_(borderColour), borderWidth_(borderWidth), fill_(fill) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::SetFill(std::optional<QColor> fill) {
    fill_ = fill;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    if (fill_) painter.fillRect(all, *fill_);
    // The border lies inside the shape's Left..Left + Width - 1 columns, so
    // neighbouring cards that overlap by one row share a single border line.
    for (int i = 0; i < borderWidth_; ++i) {
        const QRect ring = all.adjusted(i, i, -i, -i);
        if (ring.width() <= 0 || ring.height() <= 0) break;
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), borderColour_);
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), borderColour_);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), borderColour_);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), borderColour_);
    }
}

}  // namespace zelkor
