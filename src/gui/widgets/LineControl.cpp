/*
 * A one-pixel-high bar of a single colour that lets mouse events through to what lies beneath;
 * SetPosition keeps the float coordinates and rounds them into the widget's geometry.
 */
#include "gui/widgets/LineControl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelkor {

LineControl::LineControl(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::SetPosition(float x1, float x2, float y) {
    x1_ = x1;
    x2_ = x2;
    y_ = y;
    const int left = static_cast<int>(std::lround(std::min(x1, x2)));
    const int right = static_cast<int>(std::lround(std::max(x1, x2)));
    // The ends may come in either order, and the width is at least 1: x1 = 10.6, x2 = 3.4 gives
    // left 3, right 11, width 8, and equal ends still show one pixel.
    setGeometry(left, static_cast<int>(std::lround(y)), std::max(1, right - left), 1);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

}  // namespace zelkor
