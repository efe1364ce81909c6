/*
 * Builds a clickable picture from two labels on the parent: the picture ignores the mouse, and the
 * caption, raised over it and as large as the face, receives every press through this object's
 * event filter. Pressing shifts both labels one pixel right and down; releasing shifts them back
 * and emits Clicked. Place sets the resting corner that ShowAt offsets.
 */
#include "gui/widgets/PictureButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

namespace zelkor {

namespace {
// The caption's top lies this many pixels below the face's top.
constexpr int kCaptionOffset = 6;
}  // namespace

PictureButton::PictureButton(QWidget* parent, const QPixmap& face, const QFont& captionFont,
                             QColor captionColour)
    : QObject(parent), picture_(new QLabel(parent)), caption_(new QLabel(parent)) {
    picture_->setPixmap(face);
    picture_->resize(face.deviceIndependentSize().toSize());
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);

    caption_->setFont(captionFont);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, captionColour);
    caption_->setPalette(palette);
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Covering the whole face makes a press anywhere on the picture land on the caption.
    caption_->resize(picture_->width(), picture_->height());
    caption_->installEventFilter(this);
    caption_->raise();
}

void PictureButton::Place(int left, int top) {
    restLeft_ = left;
    restTop_ = top;
    caption_->resize(picture_->width(), caption_->height());
    // Keeps the pressed offset when placed mid-press: a rest of (10, 20) puts the face at (11, 21)
    // and the caption at (11, 27).
    ShowAt(pressed_ ? 1 : 0, pressed_ ? 1 : 0);
}

void PictureButton::SetVisible(bool visible) {
    picture_->setVisible(visible);
    caption_->setVisible(visible);
}

void PictureButton::ShowAt(int dx, int dy) {
    picture_->move(restLeft_ + dx, restTop_ + dy);
    caption_->move(restLeft_ + dx, restTop_ + kCaptionOffset + dy);
}

bool PictureButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != caption_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Any button gives the pressed look; only the left one clicks. The
            // second press of a double-click clicks no more, so a quick
            // double-click runs the action once.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A second button pressed while one is held leaves unchanged whether the release
            // clicks.
            if (!pressed_)
                leftPressed_ =
                    mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress;
            pressed_ = true;
            ShowAt(1, 1);
            // Returning true keeps the label from handling the event itself.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The position is in the caption's coordinates, so releasing after dragging off the
            // button cancels the click.
            const bool click = pressed_ && leftPressed_ && mouse->button() == Qt::LeftButton &&
                               caption_->rect().contains(mouse->position().toPoint());
            pressed_ = false;
            leftPressed_ = false;
            ShowAt(0, 0);
            if (click) emit Clicked();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace zelkor
