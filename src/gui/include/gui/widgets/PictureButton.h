// A picture button: a face picture (Image1) with a transparent caption label
// (LabelB) on top that alone takes the mouse. A press moves face and caption
// one pixel right and down, the release puts them back, and a left click
// runs the button's action. Used by the main window, the table editor and
// the print dialog.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPixmap>

namespace zelkor {

class PictureButton : public QObject {
    Q_OBJECT

  public:
    // The face and the caption become children of `parent`, the caption
    // stacked above the face.
    PictureButton(QWidget* parent, const QPixmap& face, const QFont& captionFont,
                  QColor captionColour);

    QLabel* Face() const { return picture_; }     // the face picture (Image1)
    QLabel* Caption() const { return caption_; }  // the caption label (LabelB)

    // Resting place, pixels of the parent: the face at (left, top), the
    // caption at (left, top + 6) with the face's width.
    void Place(int left, int top);

    void SetCaption(const QString& caption) { caption_->setText(caption); }
    void SetVisible(bool visible);
    bool IsPressed() const { return pressed_; }

  signals:
    // The caption was clicked with the left button (pressed and released on it).
    void Clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowAt(int dx, int dy);

    QLabel* picture_;
    QLabel* caption_;
    int restLeft_ = 0;          // pixels of the parent
    int restTop_ = 0;           // pixels of the parent
    bool pressed_ = false;      // a mouse button is down on the caption
    bool leftPressed_ = false;  // that press was the left button's
};

}  // namespace zelkor
